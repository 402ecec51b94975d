// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate calculator of the figure generator: what a description
// may write for a number, and what it may not.

#include "expr.h"

#include <QtTest>

#include <cmath>

class TestFiggenExpr : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "7" << 7.0;
        QTest::newRow("decimal") << "2.5" << 2.5;
        QTest::newRow("times before plus") << "1+2*3" << 7.0;
        QTest::newRow("divide before minus") << "10-6/2" << 7.0;
        QTest::newRow("left to right minus") << "10-4-3" << 3.0;
        QTest::newRow("left to right divide") << "12/3/2" << 2.0;
        QTest::newRow("brackets first") << "(1+2)*3" << 9.0;
        QTest::newRow("nested brackets") << "((1+2)*(3-1))/4" << 1.5;
        QTest::newRow("unary minus") << "-3" << -3.0;
        QTest::newRow("unary minus binds tighter than times") << "-2*3" << -6.0;
        QTest::newRow("minus after times") << "2*-3" << -6.0;
        QTest::newRow("double minus") << "--2" << 2.0;
        QTest::newRow("minus minus") << "1--1" << 2.0;
        QTest::newRow("minus before brackets") << "-(1+2)" << -3.0;
        QTest::newRow("sqrt") << "sqrt(16)" << 4.0;
        QTest::newRow("sin in degrees") << "sin(30)" << 0.5;
        QTest::newRow("cos in degrees") << "cos(60)" << 0.5;
        QTest::newRow("tan in degrees") << "tan(45)" << 1.0;
        QTest::newRow("function of a formula") << "sqrt(3*3+4*4)" << 5.0;
        QTest::newRow("nested functions") << "sqrt(sqrt(81))" << 3.0;
        QTest::newRow("function in a formula") << "1+7*cos(60)" << 4.5;
        QTest::newRow("minus function") << "-cos(0)" << -1.0;
        QTest::newRow("square root over two") << "sqrt(3)/2" << std::sqrt(3.0) / 2;
    }
    void values()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const std::optional<double> v = figgen::evaluate(text);
        QVERIFY2(v.has_value(), qPrintable(text));
        QVERIFY2(std::abs(*v - value) < 1e-12, qPrintable(QStringLiteral("%1 = %2").arg(text).arg(*v)));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("a word") << "x";
        QTest::newRow("comma decimal") << "1,5";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("blank inside") << "1 + 2";
        QTest::newRow("trailing operator") << "1+";
        QTest::newRow("leading times") << "*2";
        QTest::newRow("two operators") << "1*/2";
        QTest::newRow("open bracket") << "(1+2";
        QTest::newRow("close bracket") << "1+2)";
        QTest::newRow("empty brackets") << "()";
        QTest::newRow("divide by zero") << "1/0";
        QTest::newRow("divide by a zero formula") << "1/(2-2)";
        QTest::newRow("root of a negative") << "sqrt(-1)";
        QTest::newRow("unknown function") << "log(10)";
        QTest::newRow("function without brackets") << "sin30";
        QTest::newRow("function without argument") << "cos()";
        QTest::newRow("unary plus") << "+1";
    }
    void errors()
    {
        QFETCH(QString, text);
        const std::optional<double> v = figgen::evaluate(text);
        QVERIFY2(!v.has_value(), qPrintable(QStringLiteral("%1 gave %2").arg(text).arg(v.value_or(0))));
    }
};

QTEST_MAIN(TestFiggenExpr)
#include "test_figgen_expr.moc"
