// The customer record's calls to the software house's web service.
#include "customer/cliente.h"

#include "foundation/log/arquivo_log.h"
#include "systems/catalogo_sistemas.h"

#include <QRegularExpression>

namespace {

// The program's own Exception is logged with its class name; any other exception is logged with
// its raw what() text.
void Alertar(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const Exception *>(&e))
        ArquivoLog()->Alerta(erro->ClassName() + QStringLiteral(" -> ") + erro->Message());
    else
        ArquivoLog()->Alerta(QStringLiteral("Exception -> ") + QString::fromLocal8Bit(e.what()));
}

// The decimal code runs straight into the platform's numeric value, for example code 14 with
// platform value 1 gives "141".
QString ChaveContratada(const ISistema &Sistema)
{
    return QString::number(Sistema.Codigo()) + QString::number(int(Sistema.Plataforma()));
}

} // namespace

KV_DECLARE_EXCEPTION(ERespostaServicoInvalida, Exception)

IConsultaTrivenorPHPPtr TCliente::ConsultaTrivenorPHP()
{
    // The cached query object is reused only while its code matches FCodigo, so after a code
    // change the next call queries with the new code.
    if (!FConsultaTrivenorPHP || FConsultaTrivenorPHP->CodigoCliente() != FCodigo)
        FConsultaTrivenorPHP = std::make_shared<TConsultaTrivenorPHP>(FCodigo);
    return FConsultaTrivenorPHP;
}

void TCliente::CarregarSistemasContratados()
{
    try {
        const QStringList chaves = ConsultaTrivenorPHP()->Sistemas();
        // An empty list is taken as no answer, and the contracted systems stay as they were.
        if (chaves.isEmpty())
            return;
        // An error page or a damaged answer must never empty the list.
        static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
        // Every key is checked before anything is cleared, so one non-numeric key, such as text
        // from an HTML page, leaves the list unchanged.
        for (const QString &chave : chaves)
            if (!numero.match(chave).hasMatch())
                throw ERespostaServicoInvalida(
                    QStringLiteral("Resposta inválida do serviço para os sistemas contratados: \"%1\"").arg(chave.left(80)));
        TCatalogoSistemas *catalogo = CatalogoSistemas();
        // Without a catalogue nothing can be matched, and the list is left intact.
        if (!catalogo)
            return;
        // Systems marked InclusaoAutomatica count as contracted even when the service omits them;
        // cloud systems are matched by the same key.
        FSistemasContratados->Limpar();
        if (const TSistemasPtr sistemas = catalogo->Sistemas())
            for (const ISistemaPtr &sistema : *sistemas)
                if (sistema && (sistema->InclusaoAutomatica() || chaves.contains(ChaveContratada(*sistema))))
                    FSistemasContratados->Adicionar(sistema, true);
        if (const TSistemasNuvemPtr nuvem = catalogo->SistemasNuvem())
            for (const ISistemaNuvemPtr &sistema : *nuvem)
                if (sistema && (sistema->InclusaoAutomatica() || chaves.contains(ChaveContratada(*sistema))))
                    FSistemasContratados->Adicionar(std::static_pointer_cast<ISistema>(sistema), true);
    } catch (const std::exception &e) {
        Alertar(e);
    }
}

TDadosCliente TCliente::DadosCliente()
{
    TDadosCliente dados;
    try {
        // The answer is positional: index 0 holds the code, index 1 is not read, and indices 2 to
        // 11 fill the ten text fields in the order of campos.
        const QStringList t = ConsultaTrivenorPHP()->DadosCliente(FPontoAdicional);
        const qsizetype n = t.size();
        if (n > 0)
            dados.Codigo = t[0].trimmed().toInt(); // 0 when it is not a number
        QString *campos[] = {&dados.NomeFantasia, &dados.RazaoSocial, &dados.Logradouro, &dados.Bairro,
                             &dados.Cidade,       &dados.UF,          &dados.CEP,        &dados.CNPJ,
                             &dados.Proprietario, &dados.Telefone};
        // For example, an answer of 5 items fills only NomeFantasia, RazaoSocial and Logradouro;
        // items past index 11 are ignored.
        for (qsizetype i = 2; i < n && i < 12; ++i)
            *campos[i - 2] = t[i];
    } catch (const std::exception &e) {
        Alertar(e);
    }
    return dados;
}

bool TCliente::CarregarInformacoesCliente(int32_t CodigoCliente)
{
    // Set first so ConsultaTrivenorPHP builds the query for the requested code; an unknown code,
    // or a failed query that leaves code 0, ends with 999 and false, names untouched.
    FCodigo = CodigoCliente;
    const TDadosCliente dados = DadosCliente();
    if (dados.Codigo < kPrimeiroCodigoReal) {
        FCodigo = kCodigoPadrao;
        return false;
    }
    FCodigo = dados.Codigo;
    FNomeFantasia = dados.NomeFantasia;
    FRazaoSocial = dados.RazaoSocial;
    FCNPJ = dados.CNPJ;
    FTelefone = dados.Telefone;
    return true;
}
