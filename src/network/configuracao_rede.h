#pragma once
// The network configuration: where the software house's web service, site, SMTP account,
// FTP servers, support contacts and online-support window are. It comes from rede.kvi
// (published by the software house) or, without that file, from the built-in values of
// kvtrivenor.ini. One value object, swapped whole on every successful load.

#include "common/posicionamento.h"

#include <QString>
#include <QVector>
#include <cstdint>

enum TUsoEndereco { ueDesconhecido = 0, ueInterno = 1, ueExterno = 2, ueAmbos = 3 };
enum class TVersaoTLS { TLS10, TLS11, TLS12 };

struct TDadosServidorSMTP {
    QString Nome;
    QString Usuario;
    QString Senha;
    QString Servidor;
    int32_t Porta = 0;
    bool Autenticar = false;
    int64_t LimiteTamanhoAnexo = 0;
    bool UsarTLS = false;
    TVersaoTLS VersaoTLS = TVersaoTLS::TLS10;
    TUsoEndereco Uso = ueDesconhecido;
};

struct TDadosServidorFTP {
    QString Nome;
    QString Usuario;
    QString Senha;
    QString Servidor;
    int32_t Porta = 0; // 0: the FTP default port 21
    bool UsarTLS = false;
    TVersaoTLS VersaoTLS = TVersaoTLS::TLS10;
    TUsoEndereco Uso = ueDesconhecido;
};

struct TDadosEMailSuporte {
    QString Endereco;
    QString Nome;
    QString Setor;
    TUsoEndereco Uso = ueDesconhecido;
};

struct TDadosJanelaAtendimentoOnline {
    QString Classe;
    QString Titulo;
};

struct TDadosInfo {
    QString KavelinComBr;
    QString SaibaMais;
};

struct TConfiguracaoRede {
    QString IPRedeInterna;
    QString EnderecoConsulta;
    // The public page that tells the caller its own IPv4 address.
    QString EnderecoConsultaIP;
    TDadosInfo DadosInfo;
    TPosicionamento PosicionamentoAtendimentoOnline{20, 20, 600, 700};
    QVector<TDadosJanelaAtendimentoOnline> JanelasAtendimentoOnline;
    QVector<TDadosServidorSMTP> ServidoresSMTP;
    QVector<TDadosServidorFTP> ServidoresFTP;
    QVector<TDadosEMailSuporte> EMailsSuporte;
};

TUsoEndereco UsoEnderecoDeTexto(const QString &Texto);
QString TextoUsoEndereco(TUsoEndereco Uso);
QString TextoVersaoTLS(TVersaoTLS Versao);
