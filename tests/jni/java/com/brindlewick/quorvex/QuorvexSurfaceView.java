package com.brindlewick.quorvex;

/** Stands in for the host's drawing view, which asks where the player is for its back key. */
public final class QuorvexSurfaceView {
  private QuorvexSurfaceView() {}

  public static native boolean nativeInMainMenu();
}
