package org.vantorix.game.test;

import java.util.ArrayList;
import java.util.List;
import org.vantorix.game.JniItf;

/**
 * A host for the bridge's tests: answers from fields the test sets and records every call, in
 * order, as "Method" or "Method:argument".
 */
public final class TestHost implements JniItf.Host {
  public static final TestHost INSTANCE = new TestHost();

  public volatile boolean networkLink;
  public volatile String version = "";
  /** When set, every call throws instead of answering. */
  public volatile boolean throwing;

  private final List<String> calls = new ArrayList<>();

  private TestHost() {}

  public static void install() {
    JniItf.setHost(INSTANCE);
  }

  /** The calls since the last take, joined by ",". */
  public static synchronized String takeCalls() {
    String joined = String.join(",", INSTANCE.calls);
    INSTANCE.calls.clear();
    return joined;
  }

  private void record(String call) {
    synchronized (TestHost.class) {
      calls.add(call);
    }
    if (throwing) throw new IllegalStateException("host refuses " + call);
  }

  @Override
  public boolean isNetworkLink() {
    record("C2JIsNetworkLink");
    return networkLink;
  }

  @Override
  public void prepareAd() {
    record("PrepareAd");
  }

  @Override
  public void showAdBanner(boolean show) {
    record("ShowAdBanner:" + show);
  }

  @Override
  public void showAd() {
    record("ShowAd");
  }

  @Override
  public void showVideoAd() {
    record("ShowVideoAd");
  }

  @Override
  public String getAppVersion() {
    record("GetAppVersion");
    return version;
  }

  @Override
  public void carryServerCall(String method, Object... args) {
    record("server:" + method);
  }

  /** The entries that may come from any thread, called from a thread of their own. */
  public static void commonResultFromThread(int kind, int code) throws InterruptedException {
    runOnThread(() -> JniItf.J2CCommonResult(kind, code));
  }

  public static void farmMoneyFromThread(long seconds) throws InterruptedException {
    runOnThread(() -> JniItf.J2CFarmMoneyFinish(seconds));
  }

  private static void runOnThread(Runnable call) throws InterruptedException {
    Thread thread = new Thread(call, "host-worker");
    thread.start();
    thread.join();
  }
}
