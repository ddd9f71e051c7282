#pragma once

#include <QWidget>

class QFont;
class QLabel;
class QPainter;

namespace odavo {

// The start window shown while the program loads: borderless, centred, not
// in the task bar, with the product picture and the version in `lblVersion`
// (major "." minor "." revision). Whether it is shown at all is the setting
// `SplashScreen`. It is kept above the main window, so it goes away as soon
// as any modal window (a message, a question, a folder window) is shown:
// nothing start-up asks or tells is ever hidden behind it.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(QWidget* parent = nullptr);

    // The designed size in twips.
    static constexpr int kWidthTwips = 6645;
    static constexpr int kHeightTwips = 3360;

    // Sets the version label and shows the window centred on the screen.
    void showCentred();
    QLabel* versionLabel() const { return m_version; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_version = nullptr;
};

// The product picture of the start and about windows, drawn into `area`.
void PaintProductPicture(QPainter& painter, const QRect& area, const QFont& baseFont, const QWidget* widget);

}  // namespace odavo
