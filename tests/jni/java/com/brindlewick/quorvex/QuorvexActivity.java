package com.brindlewick.quorvex;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** Stands in for the host activity: records every call the game makes and answers as scripted. */
public final class QuorvexActivity {
  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, String> texts = new HashMap<>();
  private static boolean loggedIn;
  private static String failing = "";

  private QuorvexActivity() {}

  // --- the script, set by the test ---
  static synchronized String takeCalls() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  static synchronized void reset() {
    calls.clear();
    texts.clear();
    loggedIn = false;
    failing = "";
  }

  static synchronized void answerText(String key, String text) {
    texts.put(key, text);
  }

  static synchronized void setLoggedIn(boolean on) {
    loggedIn = on;
  }

  /** The next call of that name throws, as a host with a bug would. */
  static synchronized void failNextCall(String name) {
    failing = name;
  }

  /** The host delivering the player's id from a thread of its own. */
  static void sendMyIdFromWorker(String id) throws InterruptedException {
    Thread worker = new Thread(() -> nativeReceiveMyFBID(id));
    worker.start();
    worker.join();
  }

  private static synchronized void record(String name, String call) {
    if (failing.equals(name)) {
      failing = "";
      throw new IllegalStateException("host failed in " + name);
    }
    calls.add(call);
  }

  // --- what the game calls ---
  public static void openURL(String address) {
    record("openURL", "openURL " + address);
  }

  public static void openURLWithFacebook() {
    record("openURLWithFacebook", "openURLWithFacebook");
  }

  public static void openURLWithTwitter() {
    record("openURLWithTwitter", "openURLWithTwitter");
  }

  public static void tryPlayAgainNotification() {
    record("tryPlayAgainNotification", "tryPlayAgainNotification");
  }

  public static void cancelTryPlayAgainNotification() {
    record("cancelTryPlayAgainNotification", "cancelTryPlayAgainNotification");
  }

  public static void showProgressDialog() {
    record("showProgressDialog", "showProgressDialog");
  }

  public static void hideProgressDialog() {
    record("hideProgressDialog", "hideProgressDialog");
  }

  public static boolean isLoggedIn() {
    record("isLoggedIn", "isLoggedIn");
    synchronized (QuorvexActivity.class) {
      return loggedIn;
    }
  }

  public static void loginFacebook(boolean userAsked) {
    record("loginFacebook", "loginFacebook " + userAsked);
  }

  public static void logoutFacebook() {
    record("logoutFacebook", "logoutFacebook");
  }

  public static void getMyFBID() {
    record("getMyFBID", "getMyFBID");
  }

  public static void getScores() {
    record("getScores", "getScores");
  }

  public static void setMyScore(int totalScore, int unlockedLevels) {
    record("setMyScore", "setMyScore " + totalScore + " " + unlockedLevels);
  }

  public static void checkRequest() {
    record("checkRequest", "checkRequest");
  }

  public static void sendInvite() {
    record("sendInvite", "sendInvite");
  }

  public static void checkInternetConnection() {
    record("checkInternetConnection", "checkInternetConnection");
  }

  public static void quitApplication() {
    record("quitApplication", "quitApplication");
  }

  public static String getLocalizationStr(String key) {
    record("getLocalizationStr", "getLocalizationStr " + key);
    synchronized (QuorvexActivity.class) {
      return texts.get(key);
    }
  }

  // --- what the game answers ---
  public static native void nativeLoginSuccessful();

  public static native void nativeSortFBUsers();

  public static native void nativeReceiveMyFBID(String id);

  public static native void nativeReceiveUserScore(String id, int score, int level);

  public static native void nativeReceiveFriendPhoto(
      String id, byte[] photo, String name, int score, int level, byte[] bigPhoto);

  public static native void nativeInternetStateChanged(boolean connected);

  public static native void nativeCloseApp();
}
