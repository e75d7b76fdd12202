package org.vantorix.game;

/**
 * The game's native library as its host drives it: start it on a surface, step one frame per
 * draw, hand it the touches, and tell it when the app goes to the background, comes back and
 * stops. All of these belong on the one thread that draws the game's frames.
 */
public final class GameNative {
  static {
    System.loadLibrary("vantorix");
  }

  private GameNative() {}

  /** Loads the library (the class's loading does it); safe to call more than once. */
  public static void load() {}

  /**
   * Starts the game with its packaged content and writable folder on a surface of the given
   * pixels; false when it cannot start. A second start while running does nothing.
   */
  public static native boolean nativeStart(String contentDir, String dataDir, int width, int height);

  /** Steps one frame of the given seconds. */
  public static native void nativeFrame(float seconds);

  /** Touches by id and surface pixel (origin top-left), one entry per finger. */
  public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

  public static native void nativePause();

  public static native void nativeResume();

  public static native void nativeStop();
}
