/*
 * Turns a captured exception into one log line and drops repeats. DescreverFalha rethrows the
 * exception_ptr to read its class and message, and Registrar writes the whole line only when it
 * differs from the last one written.
 */
#include "themes/registro_falha.h"

#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

QString DescreverFalha(const std::exception_ptr &Falha)
{
    try {
        std::rethrow_exception(Falha);
    } catch (const Exception &e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    } catch (const std::exception &e) {
        return QStringLiteral("Exception: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Exception: falha desconhecida");
    }
}

bool TRegistroFalha::Registrar(const QString &Contexto, const std::exception_ptr &Falha)
{
    const QString linha = Contexto + QStringLiteral(": ") + DescreverFalha(Falha);
    if (linha == FUltima)
        return false;
    FUltima = linha;
    ArquivoLog()->Erro(linha);
    return true;
}
