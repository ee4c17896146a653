package com.brindlewick.quorvex;

/**
 * Stands in for the host's GL renderer: only its natives, which the test calls on its own thread, the
 * drawing thread that is the game loop (nativeInit with the surface's pixels, nativeRender once a frame,
 * nativeOnPause and nativeOnResume).
 */
public final class QuorvexRenderer {
  private QuorvexRenderer() {}

  public static native void nativeInit(int width, int height);

  public static native void nativeRender();

  public static native void nativeOnPause();

  public static native void nativeOnResume();
}
