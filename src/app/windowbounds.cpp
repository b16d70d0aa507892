#include "app/windowbounds.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tarvik {

namespace {

// The frame last reported for any of the program's windows: a window shown
// for the first time is placed with it, before its own frame is reported.
QMargins knownFrame;

QMargins reportedFrame(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && handle->isExposed() ? handle->frameMargins() : QMargins();
}

QSize lessFrame(QSize whole, const QMargins &frame)
{
    return {whole.width() - frame.left() - frame.right(),
            whole.height() - frame.top() - frame.bottom()};
}

} // namespace

WindowBounds::WindowBounds(QWidget &window, const WholeBounds &bounds)
    : QObject(&window), window_(window), bounds_(bounds)
{
    setObjectName(QStringLiteral("windowBounds"));
    frame_ = knownFrame;
    applyLimits();
    placedAt_ = bounds_.initial;
    placeWhole(placedAt_);
    lastNormal_ = bounds_.initial;
    window_.installEventFilter(this);
}

WindowBounds *WindowBounds::of(const QWidget &window)
{
    return window.findChild<WindowBounds *>(QStringLiteral("windowBounds"),
                                            Qt::FindDirectChildrenOnly);
}

void WindowBounds::applyLimits()
{
    window_.setMinimumSize(lessFrame(bounds_.minimum, frame_));
    window_.setMaximumSize(lessFrame(bounds_.maximum, frame_));
}

void WindowBounds::placeWhole(const QRect &whole)
{
    if (frame_.isNull()) {
        // No frame known: the window system puts the frame, if any, at the
        // position.
        window_.resize(whole.size());
        window_.move(whole.topLeft());
        return;
    }
    window_.setGeometry(whole.marginsRemoved(frame_));
}

QRect WindowBounds::wholeGeometry() const
{
    const QRect client = window_.geometry();
    return client.marginsAdded(frame_);
}

void WindowBounds::followFrame()
{
    // The frame that sizes the window is the one reported when it is first
    // on screen. A window manager may change it for a while later (a
    // maximised window loses its borders); that frame does not count.
    if (!awaitingFrame_ || (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins reported = reportedFrame(window_);
    if (reported.isNull())
        return;
    awaitingFrame_ = false;
    knownFrame = reported;
    if (reported == frame_)
        return;
    frame_ = reported;
    applyLimits();
    // The window goes where it was meant to be, now that its frame is known.
    placeWhole(placedAt_);
}

bool WindowBounds::atMaximisedPlace() const
{
    return bounds_.maximised && wholeGeometry() == *bounds_.maximised;
}

void WindowBounds::onStateChange()
{
    if (!bounds_.maximised || !(window_.windowState() & Qt::WindowMaximized))
        return;
    // Out of the maximised state, then to the maximised place, or back from
    // it to where the window was before.
    if (atMaximisedPlace()) {
        placedAt_ = restoreTo_;
    } else {
        restoreTo_ = lastNormal_;
        placedAt_ = *bounds_.maximised;
    }
    changingState_ = true;
    window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
    changingState_ = false;
    placeWhole(placedAt_);
    // Once more after the window system has put the window back to its
    // normal size, should it do so after this request.
    QMetaObject::invokeMethod(
        this, [this, target = placedAt_] { placeWhole(target); }, Qt::QueuedConnection);
}

bool WindowBounds::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_) {
        // The native window: its frame is known once it is on screen.
        if (watched == window_.windowHandle() && event->type() == QEvent::Expose)
            followFrame();
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (!shown_) {
            // First shown: with the frame the program's other window reported.
            shown_ = true;
            if (QWindow *handle = window_.windowHandle())
                handle->installEventFilter(this);
            if (knownFrame != frame_ && !knownFrame.isNull()) {
                frame_ = knownFrame;
                applyLimits();
                placeWhole(placedAt_);
            }
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (!window_.isVisible())
            break;
        followFrame();
        if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
            !atMaximisedPlace())
            lastNormal_ = wholeGeometry();
        break;
    case QEvent::WindowStateChange:
        // The frame is read once the window manager has placed the window:
        // during a change of state it may still be the maximised one's.
        if (!changingState_)
            onStateChange();
        break;
    default: break;
    }
    return false;
}

} // namespace tarvik
