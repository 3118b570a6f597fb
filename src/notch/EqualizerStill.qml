import QtQuick
import Zarn.Notch

// The equalizer's frame at one time, drawn once: what the indicator shows with reduced motion.
NotchEqualizer {
    property real time: 1.3
    still: true
    stillTime: time
}
