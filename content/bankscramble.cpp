// SPDX-License-Identifier: GPL-3.0-or-later
#include "bankscramble.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstring>

namespace velk {

namespace {

constexpr int SaltBytes = 16;

// Any fixed bytes will do; changing them changes every build's bank bytes.
constexpr unsigned char ProgramConstant[32] = {
    0x5b, 0x2e, 0xc1, 0x94, 0x7a, 0x03, 0xe8, 0x61, 0xd7, 0x38, 0x9f, 0x42, 0x16, 0xb5, 0x8c, 0x20,
    0xf3, 0x6d, 0x0a, 0xa9, 0x57, 0xce, 0x31, 0x84, 0xeb, 0x12, 0x79, 0xd0, 0x4f, 0xa6, 0x1b, 0x68};

QByteArray saltOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Blake2b_256).left(SaltBytes);
}

// xoshiro256** seeded with a hash of the program's constant and the salt:
// fast enough to undo a bank with its figures in well under a millisecond.
class Keystream {
public:
    explicit Keystream(const QByteArray &salt)
    {
        QCryptographicHash h(QCryptographicHash::Blake2b_256);
        h.addData(QByteArrayView(reinterpret_cast<const char *>(ProgramConstant), sizeof ProgramConstant));
        h.addData(salt);
        // Read in one byte order on every machine, so that a bank made on
        // one reads on all.
        const QByteArray seed = h.result();
        for (int i = 0; i < 4; ++i)
            s_[i] = qFromLittleEndian<quint64>(seed.constData() + 8 * i);
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
            s_[0] = 1;
    }
    // Eight bytes at a time, each word laid down in one byte order, so the
    // bytes are the same on every machine.
    void apply(char *data, qsizetype size)
    {
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 chunk;
            std::memcpy(&chunk, data + i, 8);
            chunk ^= qToLittleEndian(next());
            std::memcpy(data + i, &chunk, 8);
        }
        for (quint64 word = i < size ? next() : 0; i < size; ++i, word >>= 8)
            data[i] = char(quint8(data[i]) ^ quint8(word));
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 next()
    {
        const quint64 result = rotl(s_[1] * 5, 7) * 9;
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    quint64 s_[4];
};

}  // namespace

QByteArray scrambleBank(const QByteArray &text)
{
    const QByteArray salt = saltOf(text);
    QByteArray body = text;
    Keystream(salt).apply(body.data(), body.size());
    return salt + body;
}

std::optional<QByteArray> unscrambleBank(const QByteArray &scrambled)
{
    if (scrambled.size() < SaltBytes)
        return std::nullopt;
    const QByteArray salt = scrambled.left(SaltBytes);
    QByteArray text = scrambled.mid(SaltBytes);
    Keystream(salt).apply(text.data(), text.size());
    if (saltOf(text) != salt)
        return std::nullopt;
    return text;
}

}  // namespace velk
