/*
 * Keeps the list of messages in step with mensagens.kvi. Carregar compares the package's signature
 * with the last one read and, when it differs, extracts the package, runs Ler and deletes the
 * working folder. Ler builds every message through LerMensagem and LerLinha before emptying the
 * list, so a raise leaves the previous content in place. Recarregar wraps Carregar for repeated
 * refreshes and logs each distinct failure once through FRegistro. FVerificar decides whether bad
 * pictures and colours raise or only go to Problema.
 */
#include "themes/mensagens.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"

#include <QDomDocument>

using namespace leitura_pacote;

TMensagens::TMensagens(const QString &Arquivo, const QString &DiretorioMensagens)
    : FArquivo(Arquivo.isEmpty() ? caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("mensagens.kvi"))
                                 : Arquivo),
      FDiretorioMensagens(DiretorioMensagens.isEmpty()
                              ? caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("mensagens"))
                              : DiretorioMensagens)
{
}

void TMensagens::Problema(const QString &Texto) const
{
    // Reports go to the installed callback when there is one, and to the log as warnings
    // otherwise.
    if (FProblema)
        FProblema(Texto);
    else
        ArquivoLog()->Alerta(QStringLiteral("Mensagens: ") + Texto);
}

void TMensagens::Carregar()
{
    const QString arquivo = caminhos::ResolverSemCaixa(FArquivo);
    const TAssinatura assinatura = Assinatura(arquivo);
    // A missing package returns without touching the list or the remembered signature, so the
    // messages read earlier stay.
    if (!assinatura.Existe)
        return;
    if (assinatura == FLida) {
        // An unchanged package is not extracted again; a stored failure is raised again so every
        // caller sees the same error.
        if (FFalhaLida)
            std::rethrow_exception(FFalhaLida);
        return;
    }
    // The signature is stored before reading, so a package that fails is not re-extracted on each
    // call until its size or time changes.
    FLida = assinatura;
    FFalhaLida = nullptr;
    try {
        Extrair(arquivo, FDiretorioMensagens);
        Ler();
        // The folder is deleted only after a successful read; after a raise it stays until the
        // next Extrair empties it.
        ApagarPasta(FDiretorioMensagens);
    } catch (...) {
        FFalhaLida = std::current_exception();
        throw;
    }
}

bool TMensagens::Recarregar()
{
    try {
        Carregar();
        // Clearing after a success makes the next failure be logged even when its text matches the
        // last one.
        FRegistro.Limpar();
        return true;
    } catch (...) {
        FRegistro.Registrar(QStringLiteral("Mensagens"), std::current_exception());
        return false;
    }
}

void TMensagens::Ler()
{
    QDomDocument documento;
    // A package without mensagens.xml, or whose root is not "mensagens", leaves the list as it is
    // but still counts as read.
    if (!LerDocumento(FDiretorioMensagens, QStringLiteral("mensagens.xml"), documento))
        return;
    const QDomElement raiz = documento.documentElement();
    if (raiz.tagName() != QLatin1String("mensagens"))
        return;
    // Read everything first: a picture that fails halfway leaves the list as it was.
    std::vector<IMensagemPtr> lidas;
    for (QDomElement m = raiz.firstChildElement(QStringLiteral("mensagem")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("mensagem")))
        lidas.push_back(LerMensagem(m));
    // The list is emptied only here, after every message has been built, so a failure earlier in
    // Ler leaves the old messages.
    Limpar();
    for (const IMensagemPtr &m : lidas) {
        // In check mode a period already in the list is reported before Adicionar is called with
        // Atualizar true.
        if (FVerificar && IndiceChave(m->Chave()) >= 0)
            Problema(QStringLiteral("Período repetido (a última mensagem substitui a anterior): %1")
                         .arg(m->Chave()));
        TListaTipada<IMensagem>::Adicionar(m, true);
    }
}

IMensagemPtr TMensagens::LerMensagem(const QDomElement &Mensagem)
{
    auto dataHora = [&](const QString &nome) {
        const QString texto = Texto(Mensagem, nome);
        const QDateTime valor = LerDataHoraMensagem(texto);
        // A text that does not parse becomes the zero date-time and is reported, but the message
        // is still kept. Example: "2024-13-01T00:00:00" has month 13, an invalid date, so it gives
        // DataHoraZero.
        if (valor == DataHoraZero())
            Problema(QStringLiteral("Data inválida em %1: \"%2\"").arg(nome, texto));
        return valor;
    };
    const QDateTime inicio = dataHora(QStringLiteral("inicio"));
    const QDateTime fim = dataHora(QStringLiteral("fim"));

    IImagemTemaPtr imagem;
    const QDomElement i = Mensagem.firstChildElement(QStringLiteral("imagem"));
    if (!i.isNull()) {
        const QString nome = Texto(i, QStringLiteral("nome"));
        QImage picture;
        try {
            picture = CarregarImagem(FDiretorioMensagens, nome, Texto(i, QStringLiteral("formato")),
                                     [this](const QString &p) { Problema(p); });
        } catch (const Exception &e) {
            // Outside check mode the raise abandons the whole Ler and the list is kept. In check
            // mode the picture stays null and the message goes on.
            if (!FVerificar)
                throw;
            Problema(e.Message());
        }
        // A TImagemTema is made whenever the element exists, so an empty, refused, missing or
        // undecodable picture still keeps its name and position.
        imagem = std::make_shared<TImagemTema>(nome, picture, LerPosicionamento(i));
    }

    TLinhasTextoMensagem linhas;
    // Without a "texto" element the null element has no children, and the message has no lines.
    const QDomElement texto = Mensagem.firstChildElement(QStringLiteral("texto"));
    for (QDomElement l = texto.firstChildElement(QStringLiteral("linha")); !l.isNull();
         l = l.nextSiblingElement(QStringLiteral("linha")))
        linhas.push_back(LerLinha(l));
    return std::make_shared<TMensagem>(inicio, fim, imagem, std::move(linhas));
}

ILinhaTextoMensagemPtr TMensagens::LerLinha(const QDomElement &Linha)
{
    auto linha = std::make_shared<TLinhaTextoMensagem>();
    linha->FConteudo = Texto(Linha, QStringLiteral("conteudo"));
    linha->FPosicionamento = LerPosicionamento(Linha);
    const QDomElement f = Linha.firstChildElement(QStringLiteral("fonte"));
    if (!f.isNull()) {
        // A line with a font but no colour, or with an unknown colour in check mode, uses
        // clWindowText.
        TCor cor = cores::clWindowText;
        const QDomElement c = f.firstChildElement(QStringLiteral("cor"));
        if (!c.isNull()) {
            try {
                cor = cores::TextoParaCor(c.text());
            } catch (const Exception &) {
                if (!FVerificar)
                    throw;
                Problema(QStringLiteral("Cor desconhecida: \"%1\"").arg(c.text()));
            }
        }
        const QDomElement t = f.firstChildElement(QStringLiteral("tamanho"));
        // Missing name gives Tahoma. Missing size element gives 8, while a present but non-numeric
        // size gives 0; for example, "doze" gives 0.
        linha->FFonte = std::make_shared<TFonte>(Texto(f, QStringLiteral("nome"), QStringLiteral("Tahoma")), cor,
                                                 t.isNull() ? 8 : Inteiro(t.text(), 0),
                                                 TextoParaEstilo(Texto(f, QStringLiteral("estilo"))));
    }
    const QString alinhamento = Texto(Linha, QStringLiteral("alinhamento")).toLower();
    // Compared lowercased, so "taCenter" matches; any other text, including none, is
    // taLeftJustify.
    linha->FAlinhamento = alinhamento == QLatin1String("tarightjustify") ? taRightJustify
                          : alinhamento == QLatin1String("tacenter")     ? taCenter
                                                                         : taLeftJustify;
    const QString leiaute = Texto(Linha, QStringLiteral("leiaute")).toLower();
    // Same rule as the alignment: unknown or missing text gives tlTop.
    linha->FLeiaute = leiaute == QLatin1String("tlcenter")   ? tlCenter
                      : leiaute == QLatin1String("tlbottom") ? tlBottom
                                                             : tlTop;
    linha->FLink = Texto(Linha, QStringLiteral("link"));
    // The line keeps the link either way; the check only reports a link that is not http or https.
    if (FVerificar && !linha->FLink.isEmpty() && !LinkSeguro(linha->FLink))
        Problema(QStringLiteral("Link recusado (só http e https): \"%1\"").arg(linha->FLink));
    return linha;
}

IMensagemPtr TMensagens::Adicionar(const QDateTime &Inicio, const QDateTime &Fim, IImagemTemaPtr Imagem,
                                   TLinhasTextoMensagem Texto, bool Atualizar)
{
    return TListaTipada<IMensagem>::Adicionar(
        std::make_shared<TMensagem>(Inicio, Fim, std::move(Imagem), std::move(Texto)), Atualizar);
}

IMensagemPtr TMensagens::PorDataHora(const QDateTime &DataHora) const
{
    // Both ends are inclusive: a message ending at 10:00:00 still matches DataHora 10:00:00.
    return Primeiro([&](const IMensagemPtr &m) { return m->Inicio() <= DataHora && DataHora <= m->Fim(); });
}

TMensagensPtr Mensagens() { return Servico<TMensagens>(); }

void DefinirMensagens(TMensagensPtr Lista) { RegistrarServico(std::move(Lista)); }
