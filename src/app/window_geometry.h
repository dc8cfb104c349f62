// Where the window's controls sit, in twips (1/1440 inch), and their size in pixels.
#pragma once

namespace varnel {

// Window geometry is given in twips, 1/1440 inch: 15 to a device-independent pixel.
// Qt scales those pixels on a high-density screen, so the layout looks the same there.
constexpr int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int clientWidthTwips = 10515;
inline constexpr int clientHeightTwips = 5325;

inline constexpr TwipsRect cmdOpenVRNLRect{6240, 4560, 1935, 495};
inline constexpr TwipsRect listView1Rect{120, 120, 10215, 4215};
inline constexpr TwipsRect cmdOpenSMPRect{2760, 4560, 2535, 495};
inline constexpr TwipsRect cmdWebRect{120, 4560, 2415, 495};
inline constexpr TwipsRect cmdWriteVRNLRect{8400, 4560, 1935, 495};

}  // namespace varnel
