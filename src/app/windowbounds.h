#pragma once
// A top-level window laid out by its whole bounds, frame and title bar
// included, as the program's windows are designed: where the window system
// reports the frame the window manager puts around the window, the client
// area is the bounds less that frame; where it reports none (no window
// manager, offscreen) the bounds are the client area's.
//
// A maximised window takes the place given here, not the whole screen: when
// the window manager maximises it, the window leaves that state and moves to
// the given place; the next maximise request puts it back where it was.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

namespace tarvik {

struct WholeBounds {
    QRect initial;                  // where the window is first shown
    QSize minimum;                  // the smallest size the user can drag to
    QSize maximum;                  // the largest size the user can drag to
    std::optional<QRect> maximised; // the place of a maximised window
};

class WindowBounds : public QObject {
    Q_OBJECT

public:
    // Lays window out by bounds from now on; the object is the window's child.
    WindowBounds(QWidget &window, const WholeBounds &bounds);

    // The frame as last reported (none where the window system reports none).
    QMargins frame() const { return frame_; }
    // True while the window sits at its maximised place.
    bool atMaximisedPlace() const;

    // The bounds of the given window, or nullptr.
    static WindowBounds *of(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLimits();
    void placeWhole(const QRect &whole);
    QRect wholeGeometry() const;
    void followFrame();
    void onStateChange();

    QWidget &window_;
    WholeBounds bounds_;
    QMargins frame_;
    bool shown_ = false;
    bool changingState_ = false;
    // No frame reported since the window was placed.
    bool awaitingFrame_ = true;
    QRect placedAt_;   // where the window was last put
    QRect restoreTo_;  // where it goes back from its maximised place
    QRect lastNormal_; // where it was last seen, not maximised
};

} // namespace tarvik
