// KeyedImageList: an ordered list of images of one size, each found by its key or its 1-based
// position, as the account-type icon lists are handed out by GetAccountTypeInfo. The images are
// QImage so that the lists can be made without a GUI application; a view turns one into a
// pixmap with QPixmap::fromImage.
#pragma once

#include "cwlf_export.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class CWLF_EXPORT KeyedImageList {
public:
    explicit KeyedImageList(const QSize &imageSize);

    // An image of another size is scaled to the list's size; a key already present is replaced.
    void Add(const QString &key, const QImage &image);

    int Count() const;
    QSize ImageSize() const { return m_size; }
    QStringList Keys() const;                     // in list order
    bool Contains(const QString &key) const;      // exact comparison
    QImage Image(const QString &key) const;       // a null image when the key is unknown
    QImage Image(int oneBasedIndex) const;        // a null image when out of range

private:
    struct Entry {
        QString key;
        QImage image;
    };
    QSize m_size;
    std::vector<Entry> m_entries;
};
