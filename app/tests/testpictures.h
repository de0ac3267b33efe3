// Pictures that a test saves, after its checks, for a person to look at: under the build
// folder's pictures/. The checks say what a picture must show; the picture is for the eye.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

// The widget grabbed as it stands, saved as name (".png" added when missing).
inline void savePicture(QWidget *widget, const QString &name)
{
    const QDir pictures(QStringLiteral(CWL_TEST_PICTURES_DIR));
    QVERIFY(pictures.mkpath(QStringLiteral(".")));
    const QString file = name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png");
    QVERIFY2(widget->grab().save(pictures.filePath(file)), qPrintable(file));
}

// The widget at a fixed size, grabbed and saved as file.
inline void savePicture(QWidget *widget, QSize size, const char *file)
{
    widget->resize(size);
    savePicture(widget, QString::fromLatin1(file));
}
