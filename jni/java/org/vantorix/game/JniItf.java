package org.vantorix.game;

/**
 * The bridge between the game's native library and its Java host. The native side calls the
 * static methods below (advertising, the app version, the network state), which the installed
 * {@link Host} answers; the host calls the native entries ({@code J2C...}) with results for the
 * game. Names and signatures are fixed: the library looks them up by both.
 */
public final class JniItf {
  /** What the application behind the bridge provides. */
  public interface Host {
    boolean isNetworkLink();

    void prepareAd();

    void showAdBanner(boolean show);

    void showAd();

    void showVideoAd();

    String getAppVersion();

    /**
     * A server call handed to the host. The game sends its server calls itself, so no library
     * of this version makes one; a host that carries them answers through the J2C entries.
     */
    void carryServerCall(String method, Object... args);
  }

  private static volatile Host host;

  private JniItf() {}

  /** Installs the host that answers the native side; null answers nothing. */
  public static void setHost(Host newHost) {
    host = newHost;
  }

  // Called by the native side.

  public static boolean C2JIsNetworkLink() {
    Host h = host;
    return h != null && h.isNetworkLink();
  }

  public static void PrepareAd() {
    Host h = host;
    if (h != null) h.prepareAd();
  }

  public static void ShowAdBanner(boolean show) {
    Host h = host;
    if (h != null) h.showAdBanner(show);
  }

  public static void ShowAd() {
    Host h = host;
    if (h != null) h.showAd();
  }

  public static void ShowVideoAd() {
    Host h = host;
    if (h != null) h.showVideoAd();
  }

  public static String GetAppVersion() {
    Host h = host;
    return h != null ? h.getAppVersion() : null;
  }

  // The server calls a host may carry (see Host.carryServerCall). Only their parameter types
  // are fixed; the names say what each value is meant to be.

  private static void carry(String method, Object... args) {
    Host h = host;
    if (h != null) h.carryServerCall(method, args);
  }

  public static void C2JCreate(String accountId, String facebookObjectId) {
    carry("C2JCreate", accountId, facebookObjectId);
  }

  public static void C2JLogin(String accountId, String facebookObjectId) {
    carry("C2JLogin", accountId, facebookObjectId);
  }

  public static void C2JGetFBID(String facebookId) {
    carry("C2JGetFBID", facebookId);
  }

  public static void C2JLinkFacebookWithServerData(String facebookId) {
    carry("C2JLinkFacebookWithServerData", facebookId);
  }

  public static void C2JLinkFacebookWithLocalData(String facebookId, String name, int roleId, String ownRoles,
      int level, int exp, long coins, int diamonds, int allGames, int winGames, int allQAs, int winQAs,
      long winMoney, int farmTime, int friends, String extra) {
    carry("C2JLinkFacebookWithLocalData", facebookId, name, roleId, ownRoles, level, exp, coins, diamonds,
        allGames, winGames, allQAs, winQAs, winMoney, farmTime, friends, extra);
  }

  public static void C2JLinkFacebookWithNewData(String accountId, String facebookId, String name, int roleId,
      String ownRoles, int level, int exp, long coins, int diamonds, int allGames, int winGames, int allQAs,
      int winQAs, long winMoney, int farmTime, int friends, String extra) {
    carry("C2JLinkFacebookWithNewData", accountId, facebookId, name, roleId, ownRoles, level, exp, coins,
        diamonds, allGames, winGames, allQAs, winQAs, winMoney, farmTime, friends, extra);
  }

  public static void C2JRefreshFromServer() {
    carry("C2JRefreshFromServer");
  }

  public static void C2JUpdateOwnRoles(String ownRoles, int roleId) {
    carry("C2JUpdateOwnRoles", ownRoles, roleId);
  }

  public static void C2JSetRole(int roleId) {
    carry("C2JSetRole", roleId);
  }

  public static void C2JUpdateSkill(long coins, int diamonds, String skills, int skillId) {
    carry("C2JUpdateSkill", coins, diamonds, skills, skillId);
  }

  public static void C2JFarmMoney(int seconds, int coins) {
    carry("C2JFarmMoney", seconds, coins);
  }

  public static void C2JUpdateMoney(long coins, int diamonds) {
    carry("C2JUpdateMoney", coins, diamonds);
  }

  public static void C2JStartGame(long stake, int stage) {
    carry("C2JStartGame", stake, stage);
  }

  public static void C2JEndGame(int rank, int exp, long coins, int answered, int won, int stage) {
    carry("C2JEndGame", rank, exp, coins, answered, won, stage);
  }

  public static void C2JSetFriendNumber(int friends) {
    carry("C2JSetFriendNumber", friends);
  }

  public static void C2JGetWinGamesBoard(int winGames) {
    carry("C2JGetWinGamesBoard", winGames);
  }

  public static void C2JGetWinMoneyBoard(long winMoney) {
    carry("C2JGetWinMoneyBoard", winMoney);
  }

  public static void C2JGetEnemy(int count, int level, int stage) {
    carry("C2JGetEnemy", count, level, stage);
  }

  public static void C2JGetFriend(String facebookIds) {
    carry("C2JGetFriend", facebookIds);
  }

  public static void C2JSetRanked(String ranked) {
    carry("C2JSetRanked", ranked);
  }

  public static void C2JSetMission(String missions) {
    carry("C2JSetMission", missions);
  }

  // Called by the host. J2CCommonResult and J2CFarmMoneyFinish may come from any thread; the
  // others belong on the thread that draws the game's frames.

  public static native void J2CCommonResult(int kind, int code);

  public static native void J2CUpdateData(String name, String ownRoles, int roleId, String skills, int exp,
      long coins, int diamonds, int allGames, int winGames, int allQAs, int winQAs, long winMoney, int friends,
      String extra);

  public static native void J2CCreateFinish(String accountId, String facebookObjectId);

  public static native void J2CGetFBID(String facebookObjectId, int level, long coins, int diamonds,
      String ownRoles, int allGames, int winGames);

  public static native void J2CLinkFinish(String facebookObjectId);

  public static native void J2CFarmMoneyFinish(long seconds);

  public static native void J2CLeaderboardResult(int key, String name, int roleId, long value);

  public static native void J2CGetEnemyResult(String name, int level, int roleId, int buffScore);

  public static native void J2CGetFriendResult(String facebookId, String name, int level, int roleId,
      int allGames, int winGames, long winMoney);
}
