package com.brindlewick.quorvex;

/**
 * The native library's renderer entries. The host's GL renderer calls them on its drawing thread, which is
 * the game loop: nativeInit from onSurfaceCreated (width and height in pixels), nativeRender from
 * onDrawFrame, nativeOnPause and nativeOnResume when the activity pauses and resumes (queued to that thread).
 */
public final class QuorvexRenderer {
  private QuorvexRenderer() {}

  public static native void nativeInit(int width, int height);

  public static native void nativeRender();

  public static native void nativeOnPause();

  public static native void nativeOnResume();
}
