"""A local certificate authority and a server certificate for 127.0.0.1, made with the
openssl command line on every start with TLS.

The authority's certificate is written to DATA/ca.pem for clients to trust; its key is deleted
once the server certificate is signed, so nothing else can be issued under it.
"""
import ipaddress
import os
import ssl
import subprocess
import tempfile

DAYS = "30"


class TlsError(Exception):
    pass


def _openssl(args, cwd):
    try:
        subprocess.run(["openssl"] + args, cwd=cwd, check=True, capture_output=True, timeout=60)
    except FileNotFoundError:
        raise TlsError("the openssl command is not installed")
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
        raise TlsError("openssl failed: %s" % getattr(e, "stderr", b"").decode(errors="replace"))


def make_certificates(data_dir, host):
    folder = os.path.join(data_dir, "tls")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    _openssl(["req", "-x509"] + ec + ["-keyout", "ca.key", "-out", "ca.pem", "-days", DAYS,
              "-subj", "/CN=Vantorix reference server test CA",
              "-addext", "basicConstraints=critical,CA:TRUE",
              "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)
    _openssl(["req", "-new"] + ec + ["-keyout", "server.key", "-out", "server.csr",
              "-subj", "/CN=%s" % host], folder)
    names = "IP:%s" % host if _is_ip(host) else "DNS:%s" % host
    with tempfile.NamedTemporaryFile("w", dir=folder, suffix=".cnf", delete=False) as ext:
        ext.write("subjectAltName=%s,DNS:localhost\nbasicConstraints=critical,CA:FALSE\n"
                  "keyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n" % names)
    try:
        _openssl(["x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                  "-CAcreateserial", "-out", "server.pem", "-days", DAYS,
                  "-extfile", os.path.basename(ext.name)], folder)
    finally:
        for leftover in (ext.name, "ca.key", "server.csr", "ca.srl"):
            try:
                os.remove(os.path.join(folder, leftover))
            except FileNotFoundError:
                pass
    os.chmod(os.path.join(folder, "server.key"), 0o600)
    with open(os.path.join(folder, "ca.pem"), "rb") as f:
        ca = f.read()
    ca_path = os.path.join(data_dir, "ca.pem")
    with open(ca_path + ".tmp", "wb") as f:
        f.write(ca)
    os.replace(ca_path + ".tmp", ca_path)
    return os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"), ca_path


def _is_ip(host):
    try:
        ipaddress.ip_address(host)
        return True
    except ValueError:
        return False


def server_context(data_dir, host):
    cert, key, _ = make_certificates(data_dir, host)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(cert, key)
    return context
