package com.brindlewick.quorvex;

/** Stands in for the host's renderer: its drawing thread is the game loop. */
public final class QuorvexRenderer {
  private QuorvexRenderer() {}

  public static native void nativeInit(int width, int height);

  public static native void nativeRender();

  public static native void nativeOnPause();

  public static native void nativeOnResume();
}
