#pragma once
// One panel of the main window's status bar: an optional picture from a shared image list
// and a text, at a fixed width. Image index -1 shows no picture.

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QString>

class TStatusImagePanel : public QFrame
{
    Q_OBJECT
public:
    // images may be null for a plain panel; it must outlive the panel.
    TStatusImagePanel(const QList<QPixmap> *images, int width, QWidget *parent = nullptr);

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    QString Text() const { return FText; }
    void SetText(const QString &text);

    // The width at which text shows whole beside a picture (blinking or not).
    int WidthFor(const QString &text) const;
    // False when the text is cut short (drawn with an ellipsis) at the panel's width.
    bool TextFits() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap *Image() const;
    // Where the text goes: the panel's inside, less the picture.
    QRect TextArea() const;

    const QList<QPixmap> *FImages;
    int FImageIndex = -1;
    QString FText;
};
