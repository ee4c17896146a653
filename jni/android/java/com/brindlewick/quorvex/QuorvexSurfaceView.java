package com.brindlewick.quorvex;

/** The drawing view's question for its back key: is the player on the map? Safe from any thread. */
public final class QuorvexSurfaceView {
  private QuorvexSurfaceView() {}

  public static native boolean nativeInMainMenu();
}
