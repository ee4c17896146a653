package com.brindlewick.quorvex;

import android.app.Activity;
import android.app.ProgressDialog;
import android.content.Intent;
import android.content.IntentFilter;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.os.Bundle;

/**
 * The host activity: shows the game's view, and answers the game's host calls, which come as static
 * methods on the game loop (the drawing thread). The social network and the play-again reminder answer
 * neutrally: their services are not part of this project's build.
 */
public final class QuorvexActivity extends Activity {
  static {
    System.loadLibrary("quorvex");
  }

  private static volatile QuorvexActivity current;
  private QuorvexSurfaceView view;
  private ProgressDialog progress;
  private final NetworkChangeReceiver network = new NetworkChangeReceiver();

  @Override
  protected void onCreate(Bundle saved) {
    super.onCreate(saved);
    current = this;
    view = new QuorvexSurfaceView(this);
    setContentView(view);
    registerReceiver(network, new IntentFilter(ConnectivityManager.CONNECTIVITY_ACTION));
  }

  @Override
  protected void onPause() {
    super.onPause();
    view.onPause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    view.onResume();
  }

  @Override
  protected void onDestroy() {
    unregisterReceiver(network);
    nativeCloseApp();
    current = null;
    super.onDestroy();
  }

  private static void onUiThread(java.util.function.Consumer<QuorvexActivity> work) {
    QuorvexActivity activity = current;
    if (activity != null) activity.runOnUiThread(() -> work.accept(activity));
  }

  // --- what the game calls ---
  public static void openURL(String address) {
    onUiThread(a -> a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address))));
  }

  public static void openURLWithFacebook() {
    openURL("https://quorvex.example/social");
  }

  public static void openURLWithTwitter() {
    openURL("https://quorvex.example/news");
  }

  public static void tryPlayAgainNotification() {}

  public static void cancelTryPlayAgainNotification() {}

  public static void showProgressDialog() {
    onUiThread(a -> a.progress = ProgressDialog.show(a, null, null, true));
  }

  public static void hideProgressDialog() {
    onUiThread(
        a -> {
          if (a.progress != null) a.progress.dismiss();
          a.progress = null;
        });
  }

  public static boolean isLoggedIn() {
    return false;
  }

  public static void loginFacebook(boolean userAsked) {}

  public static void logoutFacebook() {}

  public static void getMyFBID() {}

  public static void getScores() {}

  public static void setMyScore(int totalScore, int unlockedLevels) {}

  public static void checkRequest() {}

  public static void sendInvite() {}

  public static void checkInternetConnection() {
    QuorvexActivity activity = current;
    if (activity == null) return;
    ConnectivityManager connectivity = activity.getSystemService(ConnectivityManager.class);
    NetworkInfo active = connectivity == null ? null : connectivity.getActiveNetworkInfo();
    nativeInternetStateChanged(active != null && active.isConnected());
  }

  /** The game's texts are this app's string resources (packed from assets/strings). */
  public static String getLocalizationStr(String key) {
    QuorvexActivity activity = current;
    if (activity == null) return null;
    // The resource compiler may store a key's dots (LESSON_1.1) as underscores.
    for (String name : new String[] {key, key.replace('.', '_')}) {
      int id = activity.getResources().getIdentifier(name, "string", activity.getPackageName());
      if (id != 0) return activity.getString(id);
    }
    return null;
  }

  /** Back on the map with nothing open. */
  public static void quitApplication() {
    onUiThread(Activity::finish);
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
