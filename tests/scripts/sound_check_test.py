"""scripts/sound-check on small recordings made with sox: each fault it is there to catch makes
it fail, and a clean mix passes."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "scripts", "sound-check")
RAW = ["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2"]


def tone(path, seconds, hz, db):
    """A stereo sine of the given peak level, or silence when db is None."""
    if db is None:
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", path, "trim", "0", str(seconds)], check=True)
    else:
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", path, "synth", str(seconds), "sine", str(hz),
                        "gain", "-n", str(db)], check=True)


def make_recording(work, music_db, effect_db, effect_at=2.0):
    """Four seconds of music (BattleBgm) with one effect (RightJump) half a second long at
    effect_at, as output.raw and the game.log lines that announce them."""
    music, effect, padded = (os.path.join(work, n) for n in ("music.wav", "RightJump.wav", "padded.wav"))
    tone(music, 4.0, 220, music_db)
    tone(effect, 0.5, 880, effect_db)
    subprocess.run(["sox", effect, padded, "pad", str(effect_at), "0"], check=True)
    subprocess.run(["sox", "-q", "-m", "-v", "1", music, "-v", "1", padded] + RAW + [os.path.join(work, "output.raw")],
                   check=True)
    with open(os.path.join(work, "game.log"), "w") as f:
        f.write("I/vx: AudioEngine::Init sound on: SDL2_mixer on driver disk, 44100 Hz, 2 channels\n"
                "I/vx: sound %s at 0.000 s of output, volume 1.00\n"
                "I/vx: sound %s at %.3f s of output, volume 1.00\n"
                % (os.path.join(work, "BattleBgm.mp3"), effect, effect_at))


class SoundCheckTest(unittest.TestCase):
    def test_faults_fail_and_a_clean_mix_passes(self):
        cases = [
            # (what, music peak dBFS, effect peak dBFS, passes, what the output must say)
            ("an effect well above the music", -20, -6, True, "every sound heard, nothing clips"),
            ("an effect lost in the music", -20, -30, False, "RightJump at 2.00 s: not above the music"),
            ("an effect and the music summing past full scale", -6, -1, False, "the recording clips"),
            ("an effect that makes no sound", None, None, False, "RightJump at 2.00 s: silent"),
            ("music that makes no sound", None, -6, False, "BattleBgm at 0.00 s: silent"),
        ]
        for what, music_db, effect_db, passes, said in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as work:
                make_recording(work, music_db, effect_db)
                run = subprocess.run([sys.executable, CHECK, "--recording", work], stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True)
                self.assertEqual(run.returncode == 0, passes, run.stdout)
                self.assertIn(said, run.stdout)

    def test_an_effect_started_as_the_recording_ends_is_no_fault(self):
        # The game's last click on its way out can be logged at the very end of the recording.
        with tempfile.TemporaryDirectory() as work:
            make_recording(work, -20, -6)
            with open(os.path.join(work, "game.log"), "a") as f:
                for at in (3.995, 4.000):  # a few milliseconds of it recorded, and none
                    f.write("I/vx: sound %s at %.3f s of output, volume 1.00\n" % (os.path.join(work, "Click.wav"), at))
            tone(os.path.join(work, "Click.wav"), 0.1, 440, -6)
            run = subprocess.run([sys.executable, CHECK, "--recording", work], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)
            self.assertEqual(run.stdout.count("started as the recording ended"), 2, run.stdout)


if __name__ == "__main__":
    unittest.main()
