#pragma once
// What the application does at launch and when it goes to the background or comes back.
class AppDelegate {
 public:
  static void applicationDidFinishLaunching();
  static void applicationDidEnterBackground();
  static void applicationWillEnterForeground();
};
