package org.vantorix.game.android;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.util.Log;
import org.vantorix.game.JniItf;

/**
 * The bridge's host on the phone: the network state from the connectivity service and the
 * version from the package manager. Advertising is not wired to a network yet: each call is
 * logged and does nothing. An advertising library plugs in here — prepareAd loads, showAdBanner
 * shows or hides the banner, showAd and showVideoAd show a full-screen and a rewarded video; the
 * game does not wait for their outcome, so none of them needs to call back.
 */
final class AndroidHost implements JniItf.Host {
  private static final String TAG = "vantorix host";

  private final Context context;

  AndroidHost(Context context) {
    this.context = context;
  }

  @Override
  public boolean isNetworkLink() {
    ConnectivityManager connectivity = context.getSystemService(ConnectivityManager.class);
    if (connectivity == null) return false;
    Network network = connectivity.getActiveNetwork();
    NetworkCapabilities capabilities = network != null ? connectivity.getNetworkCapabilities(network) : null;
    return capabilities != null && capabilities.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET);
  }

  @Override
  public void prepareAd() {
    Log.i(TAG, "prepareAd: no advertising network");
  }

  @Override
  public void showAdBanner(boolean show) {
    Log.i(TAG, "showAdBanner(" + show + "): no advertising network");
  }

  @Override
  public void showAd() {
    Log.i(TAG, "showAd: no advertising network");
  }

  @Override
  public void showVideoAd() {
    Log.i(TAG, "showVideoAd: no advertising network");
  }

  @Override
  public String getAppVersion() {
    try {
      PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
      return info.versionName != null ? info.versionName : "";
    } catch (PackageManager.NameNotFoundException e) {
      return "";
    }
  }

  @Override
  public void carryServerCall(String method, Object... args) {
    Log.w(TAG, method + ": the game sends its server calls itself; not carried");
  }
}
