#pragma once
// The music and sound-effect switches of the pause window and of the map's settings window.
class TouchableSprite;

enum class AudioChannel { Music, Effects };

// Gives the button the pictures of the channel's stored setting.
void showStoredAudioSwitch(TouchableSprite* button, AudioChannel channel);
// Turns the channel on when it is silent and off when it is audible, stores it at once, shows it and plays
// the tap (heard only when sound is now on).
void flipAudioSwitch(TouchableSprite* button, AudioChannel channel);
