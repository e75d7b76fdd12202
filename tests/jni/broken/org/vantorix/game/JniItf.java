package org.vantorix.game;

/**
 * A bridge class of a host that does not keep to the names and signatures: no PrepareAd and no
 * ShowAd, ShowAdBanner taking an int, GetAppVersion answering an int, and a network check that
 * throws. The native side must do nothing for each and go on.
 */
public final class JniItf {
  public static int calls;

  private JniItf() {}

  public static boolean C2JIsNetworkLink() {
    ++calls;
    throw new IllegalStateException("no network service");
  }

  public static void ShowAdBanner(int show) {
    ++calls;
  }

  public static int GetAppVersion() {
    ++calls;
    return 7;
  }

  public static void ShowVideoAd() {
    ++calls;
  }
}
