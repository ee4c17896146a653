package com.brindlewick.quorvex;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The game's drawing view: OpenGL ES 2 on its own thread, every finger and the back key handed to the game
 * (which queues them to its loop). Pause and resume run on the drawing thread.
 */
public final class QuorvexSurfaceView extends GLSurfaceView {
  public QuorvexSurfaceView(Context context) {
    super(context);
    setEGLContextClientVersion(2);
    setPreserveEGLContextOnPause(true);
    setRenderer(new QuorvexRenderer());
    setFocusableInTouchMode(true);
  }

  @Override
  public void onPause() {
    queueEvent(QuorvexRenderer::nativeOnPause);
    super.onPause();
  }

  @Override
  public void onResume() {
    super.onResume();
    queueEvent(QuorvexRenderer::nativeOnResume);
  }

  @Override
  public boolean onTouchEvent(MotionEvent event) {
    final int changed = event.getActionIndex();
    switch (event.getActionMasked()) {
      case MotionEvent.ACTION_DOWN, MotionEvent.ACTION_POINTER_DOWN ->
          nativeTouchBegan(event.getPointerId(changed), event.getX(changed), event.getY(changed));
      case MotionEvent.ACTION_UP, MotionEvent.ACTION_POINTER_UP ->
          nativeTouchEnded(event.getPointerId(changed), event.getX(changed), event.getY(changed));
      case MotionEvent.ACTION_MOVE -> {
        for (int i = 0; i < event.getPointerCount(); ++i) {
          nativeTouchMoved(event.getPointerId(i), event.getX(i), event.getY(i));
        }
      }
      case MotionEvent.ACTION_CANCEL -> {
        for (int i = 0; i < event.getPointerCount(); ++i) {
          nativeTouchCancelled(event.getPointerId(i), event.getX(i), event.getY(i));
        }
      }
      default -> {
        return false;
      }
    }
    return true;
  }

  @Override
  public boolean onKeyDown(int keyCode, KeyEvent event) {
    if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
    // The game closes what is open, or asks the activity to finish (QuorvexActivity.quitApplication).
    nativeBackPressed();
    return true;
  }

  public static native boolean nativeInMainMenu();

  public static native void nativeTouchBegan(int pointerId, float x, float y);

  public static native void nativeTouchMoved(int pointerId, float x, float y);

  public static native void nativeTouchEnded(int pointerId, float x, float y);

  public static native void nativeTouchCancelled(int pointerId, float x, float y);

  public static native void nativeBackPressed();
}
