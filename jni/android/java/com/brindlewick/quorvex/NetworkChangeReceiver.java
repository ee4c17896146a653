package com.brindlewick.quorvex;

import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

/** Connectivity changed: the game asks again whether the internet is reachable. */
public final class NetworkChangeReceiver extends BroadcastReceiver {
  @Override
  public void onReceive(Context context, Intent intent) {
    nativeCheckInternetConnection();
  }

  public static native void nativeCheckInternetConnection();
}
