#pragma once
// The themes window: the dates of a theme with their viewing days, and the picture of the
// date under the cursor. The user administration window opens it preset to a theme
// (Exibir); tests build it directly.

#include "shell/ui/form_padrao.h"
#include "themes/temas.h"

class QLabel;
class QPushButton;
class QTableView;
class TComboBoxPadrao;
class TConjuntoTemas;

class TfrmTemasDatasComemorativas : public TFormPadrao
{
    Q_OBJECT
public:
    // The theme list shows the names of Temas in list order; nothing is selected.
    explicit TfrmTemasDatasComemorativas(TTemasPtr Temas, QWidget *parent = nullptr);
    ~TfrmTemasDatasComemorativas() override;

    // Opens the window modally with the theme at IndiceTema (position in the run's themes)
    // selected before it is shown; -1 selects none. Returns when it is closed.
    static void Exibir(QWidget *parent, int IndiceTema);

    // Selects the theme at this position of the list and refills the dataset, keeping the
    // current row number where the new theme has it.
    void SelecionarTema(int Indice);

    TComboBoxPadrao *ListaTemas() const { return FListaTemas; }
    QTableView *Grade() const { return FGrade; }
    TConjuntoTemas *cdsTemas() const { return FConjunto; }
    QLabel *Imagem() const { return FImagem; }
    QPushButton *BotaoRetornar() const { return FRetornar; }

protected:
    // No key preview: the shared handling runs only when the window itself has the focus.
    bool TeclaPressionada(QKeyEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void TemaSelecionado(int Indice);
    void ExibirImagemLinha();

    TTemasPtr FTemas;
    ITemaPtr FTema;
    TComboBoxPadrao *FListaTemas = nullptr;
    QTableView *FGrade = nullptr;
    TConjuntoTemas *FConjunto = nullptr;
    QLabel *FImagem = nullptr;
    QPushButton *FRetornar = nullptr;
    QMetaObject::Connection FAposRolar, FAposAbrir;
};
