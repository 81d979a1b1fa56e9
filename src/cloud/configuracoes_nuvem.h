#pragma once
// The cloud configurations the office stored, in nuvem.kvi (DiretorioDadosAplicacao).
// The file keeps its element "senha" but always written empty: a password read from an
// older file is moved to the credential store at the next save.

#include "cloud/configuracao_nuvem_padrao.h"
#include "foundation/errors.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/lists/lista_tipada.h"
#include "systems/listas_sistemas.h"

// A nuvem.kvi that cannot be read as a whole (an entry without "codigo").
KV_DECLARE_EXCEPTION(EConfiguracaoNuvemInvalida, Exception)

class TConfiguracoesNuvem : public TListaTipada<IConfiguracaoNuvem>
{
public:
    // Sistemas: the catalogue's cloud systems the entries are matched against (the run's
    // catalogue when nothing is given, read at each load). Then Carregar, unless told not to.
    explicit TConfiguracoesNuvem(const QString &Caminho = QString(), TSistemasNuvemPtr Sistemas = nullptr,
                                 bool CarregarAgora = true);

    // Empties the list and reads nuvem.kvi. A missing file leaves it empty; a damaged one,
    // or an entry without "codigo", raises with what was read so far in the list.
    void Carregar();
    // Moves typed passwords to the credential store, writes nuvem.kvi (deletes it when the
    // list is empty; a failed write leaves the previous file), then reads it again.
    void Salvar();

    IConfiguracaoNuvemPtr Adicionar(const ISistemaNuvemPtr &Sistema, const QString &Usuario, const QString &Senha);
    IConfiguracaoNuvemManualPtr Adicionar(const ISistemaNuvemPtr &Sistema, const QString &Aplicacao,
                                          const QString &Servidor, int32_t Porta, const QString &Dominio,
                                          const QString &Usuario, const QString &Senha);
    using TListaTipada<IConfiguracaoNuvem>::Adicionar;
    using TListaTipada<IConfiguracaoNuvem>::Apagar;
    void Apagar(const ISistemaNuvemPtr &Sistema);

    // Whether a configuration other than Exceto keeps its password under Alvo.
    bool AlvoEmUso(const QString &Alvo, const IConfiguracaoNuvem *Exceto) const;

    // The first configuration of a system with the same code, or nothing.
    IConfiguracaoNuvemPtr PorSistema(const ISistema &Sistema) const;

    QString Caminho() const { return FArquivo.Caminho(); }
    static QString NomeArquivo() { return QStringLiteral("nuvem.kvi"); }

private:
    TSistemasNuvemPtr SistemasNuvem() const;

    TArquivoXML FArquivo;
    TSistemasNuvemPtr FSistemas;
};
using TConfiguracoesNuvemPtr = std::shared_ptr<TConfiguracoesNuvem>;

// The run's list (registered by the cloud start-up), or nothing.
TConfiguracoesNuvemPtr ConfiguracoesNuvem();
void DefinirConfiguracoesNuvem(TConfiguracoesNuvemPtr Configuracoes);

// The host or domain under which a configuration's password is stored: its domain (the
// connection target), or empty when it has none and so keeps no password.
QString AlvoCredenciais(const IConfiguracaoNuvem &Configuracao);

// Deletes the password stored under the configuration's target, unless another
// configuration of the list still uses that target: the built-in rows all share one
// domain, so they share one stored password.
void EsquecerSenhaSemUso(const TConfiguracoesNuvem &Lista, const IConfiguracaoNuvem &Configuracao);
