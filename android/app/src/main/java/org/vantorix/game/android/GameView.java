package org.vantorix.game.android;

import android.content.Context;
import android.opengl.GLES20;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;
import org.vantorix.game.GameNative;

/**
 * The surface the game runs on. Every call into the library happens on this view's drawing
 * thread, which is the game thread: the start once the surface has its size, a frame per draw,
 * and touches, pause, resume and stop queued onto it.
 */
final class GameView extends GLSurfaceView {
  private final String contentDir;
  private final String dataDir;
  private boolean started;
  private long lastFrameNanos;

  GameView(Context context, String contentDir, String dataDir) {
    super(context);
    this.contentDir = contentDir;
    this.dataDir = dataDir;
    setEGLContextClientVersion(2);
    setRenderer(new Renderer() {
      @Override
      public void onSurfaceCreated(GL10 unused, EGLConfig config) {}

      @Override
      public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (!started) started = GameNative.nativeStart(GameView.this.contentDir, GameView.this.dataDir, width, height);
        lastFrameNanos = System.nanoTime();
      }

      @Override
      public void onDrawFrame(GL10 unused) {
        GLES20.glClear(GLES20.GL_COLOR_BUFFER_BIT);
        long now = System.nanoTime();
        if (started) GameNative.nativeFrame((now - lastFrameNanos) / 1e9f);
        lastFrameNanos = now;
      }
    });
  }

  @Override
  public boolean onTouchEvent(MotionEvent event) {
    final int count = event.getPointerCount();
    final int[] ids = new int[count];
    final float[] xs = new float[count];
    final float[] ys = new float[count];
    for (int i = 0; i < count; ++i) {
      ids[i] = event.getPointerId(i);
      xs[i] = event.getX(i);
      ys[i] = event.getY(i);
    }
    final int action = event.getActionMasked();
    queueEvent(() -> {
      if (!started) return;
      switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN:
          GameNative.nativeTouchesBegin(ids, xs, ys);
          break;
        case MotionEvent.ACTION_MOVE:
          GameNative.nativeTouchesMove(ids, xs, ys);
          break;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP:
          GameNative.nativeTouchesEnd(ids, xs, ys);
          break;
        case MotionEvent.ACTION_CANCEL:
          GameNative.nativeTouchesCancel(ids, xs, ys);
          break;
        default:
          break;
      }
    });
    return true;
  }

  void pause() {
    queueEvent(() -> {
      if (started) GameNative.nativePause();
    });
    onPause();
  }

  void resume() {
    onResume();
    queueEvent(() -> {
      if (started) GameNative.nativeResume();
      lastFrameNanos = System.nanoTime();
    });
  }

  /** Stops the game on its thread and waits (a little) for it to have stopped. */
  void stop() {
    final CountDownLatch done = new CountDownLatch(1);
    queueEvent(() -> {
      if (started) GameNative.nativeStop();
      started = false;
      done.countDown();
    });
    try {
      done.await(2, TimeUnit.SECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
