package com.brindlewick.quorvex;

/** Stands in for the host's connectivity receiver. */
public final class NetworkChangeReceiver {
  private NetworkChangeReceiver() {}

  public static native void nativeCheckInternetConnection();
}
