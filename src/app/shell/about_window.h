#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace odavo {

// The about window `OverOdavo2` (modal, centred, no caption bar; Escape
// closes it): the product picture `imgAdvanced` with the version
// `lblVersion`, a band with `Image2` and the maker's picture `imgLSCB`, the
// contact frame `fraContact` with the links `lblSiteLink` and `lblEmail`,
// and the buttons `cmdSupport`, `cmdRules` and `cmdClose`.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    static constexpr int kWidthTwips = 6645;
    static constexpr int kHeightTwips = 4935;

    // Shows the window modally over `parent`.
    static void Show(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_version = nullptr;
    QLabel* m_siteLink = nullptr;
    QLabel* m_email = nullptr;
    QWidget* m_picture = nullptr;
    QWidget* m_makerPicture = nullptr;
};

}  // namespace odavo
