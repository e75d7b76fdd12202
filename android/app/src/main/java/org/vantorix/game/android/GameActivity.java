package org.vantorix.game.android;

import android.app.Activity;
import android.os.Bundle;
import android.os.Process;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import org.vantorix.game.GameNative;
import org.vantorix.game.JniItf;

/** The one screen of the app: installs the bridge's host and shows the game's view. */
public final class GameActivity extends Activity {
  private static final String TAG = "vantorix";

  private GameView view;

  @Override
  protected void onCreate(Bundle state) {
    super.onCreate(state);
    JniItf.setHost(new AndroidHost(getApplicationContext()));
    File content;
    try {
      content = ContentInstaller.install(this);
    } catch (IOException e) {
      Log.e(TAG, "the packaged content could not be installed", e);
      finish();
      return;
    }
    GameNative.load();
    view = new GameView(this, content.getAbsolutePath(), getFilesDir().getAbsolutePath() + "/data/");
    setContentView(view);
  }

  @Override
  protected void onPause() {
    super.onPause();
    if (view != null) view.pause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    if (view != null) view.resume();
  }

  @Override
  protected void onDestroy() {
    if (view != null) view.stop();
    super.onDestroy();
    // The game runs once per process (its managers live as long as the process): a later start
    // gets a fresh one.
    if (isFinishing()) Process.killProcess(Process.myPid());
  }
}
