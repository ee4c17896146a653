package com.brindlewick.quorvex;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The view's renderer: runs on the view's drawing thread, which is the game loop. A new surface (the first,
 * or after the context was lost in the background) starts or restores the game with its size in pixels.
 */
public final class QuorvexRenderer implements GLSurfaceView.Renderer {
  private boolean surfaceIsNew;

  @Override
  public void onSurfaceCreated(GL10 unused, EGLConfig config) {
    surfaceIsNew = true;
  }

  @Override
  public void onSurfaceChanged(GL10 unused, int width, int height) {
    if (!surfaceIsNew) return;
    surfaceIsNew = false;
    nativeInit(width, height);
  }

  @Override
  public void onDrawFrame(GL10 unused) {
    nativeRender();
  }

  public static native void nativeInit(int width, int height);

  public static native void nativeRender();

  public static native void nativeOnPause();

  public static native void nativeOnResume();
}
