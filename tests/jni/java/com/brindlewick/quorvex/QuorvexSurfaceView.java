package com.brindlewick.quorvex;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Stands in for the host's drawing view: touches and the back key are sent from the view's own thread, as
 * the real view's event handlers run on the UI thread, never on the drawing thread. Each call waits until
 * the view thread has handed the event over.
 */
public final class QuorvexSurfaceView {
  static final int BEGAN = 0;
  static final int MOVED = 1;
  static final int ENDED = 2;
  static final int CANCELLED = 3;

  private static final ExecutorService viewThread =
      Executors.newSingleThreadExecutor(
          work -> {
            Thread thread = new Thread(work, "view");
            thread.setDaemon(true);
            return thread;
          });

  private QuorvexSurfaceView() {}

  /** One pointer's event, in surface pixels (y down). */
  static void touch(int phase, int pointerId, float x, float y) throws Exception {
    viewThread
        .submit(
            () -> {
              switch (phase) {
                case BEGAN -> nativeTouchBegan(pointerId, x, y);
                case MOVED -> nativeTouchMoved(pointerId, x, y);
                case ENDED -> nativeTouchEnded(pointerId, x, y);
                default -> nativeTouchCancelled(pointerId, x, y);
              }
            })
        .get();
  }

  /** A finger down and up at one place. */
  static void tap(int pointerId, float x, float y) throws Exception {
    touch(BEGAN, pointerId, x, y);
    touch(ENDED, pointerId, x, y);
  }

  static void backKey() throws Exception {
    viewThread.submit(QuorvexSurfaceView::nativeBackPressed).get();
  }

  static boolean inMainMenuFromViewThread() throws Exception {
    return viewThread.submit(QuorvexSurfaceView::nativeInMainMenu).get();
  }

  public static native boolean nativeInMainMenu();

  public static native void nativeTouchBegan(int pointerId, float x, float y);

  public static native void nativeTouchMoved(int pointerId, float x, float y);

  public static native void nativeTouchEnded(int pointerId, float x, float y);

  public static native void nativeTouchCancelled(int pointerId, float x, float y);

  public static native void nativeBackPressed();
}
