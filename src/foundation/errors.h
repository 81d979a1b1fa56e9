#pragma once
// Failures of the hub. Every failure carries a message and the name of its class,
// because several user texts print "class name: message".

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(QString mensagem) : FMessage(std::move(mensagem)), FUtf8(FMessage.toStdString()) {}
    ~Exception() override = default;

    const QString &Message() const { return FMessage; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

#define KV_DECLARE_EXCEPTION(Name, Base)                                             \
    class Name : public Base                                                         \
    {                                                                                \
    public:                                                                          \
        using Base::Base;                                                            \
        QString ClassName() const override { return QStringLiteral(#Name); }         \
    };

// A position outside a list's bounds ("Argument out of range").
KV_DECLARE_EXCEPTION(EArgumentOutOfRangeException, Exception)
// Input or output failure reported by the operating system.
KV_DECLARE_EXCEPTION(EInOutError, Exception)
// A text that does not convert to the number or date expected.
KV_DECLARE_EXCEPTION(EConvertError, Exception)
// A silent cancellation: the general failure handler does not show it.
KV_DECLARE_EXCEPTION(EAbort, Exception)
// Any operating system failure (deleting, creating, reading resources).
KV_DECLARE_EXCEPTION(EOSError, Exception)
