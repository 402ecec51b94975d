// SPDX-License-Identifier: GPL-3.0-or-later
#include "expr.h"

#include <QtMath>

#include <cmath>

namespace figgen {

namespace {

// Recursive descent: sum := product (('+'|'-') product)*,
// product := unary (('*'|'/') unary)*, unary := '-' unary | atom,
// atom := number | '(' sum ')' | name '(' sum ')'.
class Parser {
public:
    explicit Parser(const QString &s) : s_(s) {}

    std::optional<double> whole()
    {
        const std::optional<double> v = sum();
        return v && pos_ == s_.size() ? v : std::nullopt;
    }

private:
    bool at(char c) const { return pos_ < s_.size() && s_[pos_] == QLatin1Char(c); }

    std::optional<double> sum()
    {
        std::optional<double> v = product();
        while (v && (at('+') || at('-'))) {
            const bool plus = at('+');
            ++pos_;
            const std::optional<double> r = product();
            if (!r)
                return std::nullopt;
            v = plus ? *v + *r : *v - *r;
        }
        return v;
    }

    std::optional<double> product()
    {
        std::optional<double> v = unary();
        while (v && (at('*') || at('/'))) {
            const bool times = at('*');
            ++pos_;
            const std::optional<double> r = unary();
            if (!r || (!times && *r == 0))
                return std::nullopt;
            v = times ? *v * *r : *v / *r;
        }
        return v;
    }

    std::optional<double> unary()
    {
        if (!at('-'))
            return atom();
        ++pos_;
        const std::optional<double> v = unary();
        return v ? std::optional<double>(-*v) : std::nullopt;
    }

    std::optional<double> bracketed()
    {
        if (!at('('))
            return std::nullopt;
        ++pos_;
        const std::optional<double> v = sum();
        if (!v || !at(')'))
            return std::nullopt;
        ++pos_;
        return v;
    }

    std::optional<double> atom()
    {
        if (at('('))
            return bracketed();
        const int start = pos_;
        while (pos_ < s_.size() && s_[pos_].isLetter())
            ++pos_;
        if (pos_ > start) {
            const QString fn = s_.mid(start, pos_ - start);
            const std::optional<double> arg = bracketed();
            if (!arg)
                return std::nullopt;
            if (fn == QLatin1String("sqrt"))
                return *arg >= 0 ? std::optional<double>(std::sqrt(*arg)) : std::nullopt;
            if (fn == QLatin1String("sin"))
                return std::sin(qDegreesToRadians(*arg));
            if (fn == QLatin1String("cos"))
                return std::cos(qDegreesToRadians(*arg));
            if (fn == QLatin1String("tan"))
                return std::tan(qDegreesToRadians(*arg));
            return std::nullopt;
        }
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
            ++pos_;
        if (pos_ == start)
            return std::nullopt;
        bool ok = false;
        const double v = s_.mid(start, pos_ - start).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }

    const QString &s_;
    int pos_ = 0;
};

}  // namespace

std::optional<double> evaluate(const QString &text)
{
    return Parser(text).whole();
}

}  // namespace figgen
