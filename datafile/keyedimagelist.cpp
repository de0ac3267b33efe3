/*
 * Keeps images of one size in the order their keys were first added, and finds them by a linear
 * search on the key or by position.
 */
#include "keyedimagelist.h"

KeyedImageList::KeyedImageList(const QSize &imageSize) : m_size(imageSize) {}

void KeyedImageList::Add(const QString &key, const QImage &image)
{
    // The aspect ratio is not kept: a 32x16 image in a 16x16 list is squeezed to half its width.
    QImage fitted = image.size() == m_size
        ? image
        : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (Entry &entry : m_entries) {
        if (entry.key == key) {
            // Replacing in place keeps the key's position.
            entry.image = fitted;
            return;
        }
    }
    m_entries.push_back({key, fitted});
}

int KeyedImageList::Count() const
{
    return static_cast<int>(m_entries.size());
}

QStringList KeyedImageList::Keys() const
{
    QStringList keys;
    for (const Entry &entry : m_entries)
        keys.append(entry.key);
    return keys;
}

bool KeyedImageList::Contains(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

QImage KeyedImageList::Image(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return entry.image;
    }
    return QImage();
}

QImage KeyedImageList::Image(int oneBasedIndex) const
{
    // Checked before the subtraction, as 0 would wrap to a huge size_t.
    if (oneBasedIndex < 1 || oneBasedIndex > Count())
        return QImage();
    return m_entries[static_cast<size_t>(oneBasedIndex - 1)].image;
}
