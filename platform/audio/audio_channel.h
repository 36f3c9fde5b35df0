#pragma once

namespace mw {

// The two volume settings a voice answers to. Numbers in data files: "channel": 0 or 1.
enum class AudioChannel { Effects = 0, Music = 1 };

}  // namespace mw
