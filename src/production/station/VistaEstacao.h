#pragma once

#include "Recusa.h"

#include <QString>
#include <QVariant>

namespace desossa::production::station {

enum class Som { Ok, Erro };

// The entry modes, in the order of the station's mode box (cxRadioGroup1).
inline constexpr int Balanca = 0;
inline constexpr int Manual = 1;
inline constexpr int Leitor = 2;
inline constexpr int LeitorEBalanca = 3;

// What the screen holds when the station decides: the operator's entries and
// what the station's panels show, read as an operation starts.
struct Entrada {
    int formaEntrada = -1;          // cxRadioGroup1
    QString produto;                // Edit3, trimmed
    QString descricaoProduto;       // Label13
    QString lote;                   // Edit4, trimmed
    QString etiqueta;               // Edit6, as read
    double peso = 0;                // Edit2
    bool quantidadeVisivel = false; // pnlQtdManual
    double quantidade = 1;          // nEdtQtdManual
    bool automatica = false;        // CheckBox1
    bool pesagemManual = false;     // ChkPesagemManual
    bool leitorManual = false;      // CheckBox2 "F12 - Manual "
    bool etiquetaVisivel = false;   // Panel_Etiqueta
    bool etiquetaPodeFocar = false; // Edit6 shown, enabled and able to take the focus
    bool produtoPodeFocar = false;  // Edit3 likewise: the product is still open for choice
    bool gancheira = false;         // cbGancheira
    int pecasGancheira = 1;         // SpinGancheira
    double taraCarretilha = 0;      // NumEdit1
    double taraGancheira = 0;       // edtTaraGancheira
    double taraBalancim = 0;        // edtTaraBalancim
    double taraExibida = 0;         // Label19: the total tare, negative
    bool especieVisivel = false;    // pnlDadosEspecie
    QVariant endereco;              // DBLookupComboBox4's key; null when none is chosen
    bool recipienteVisivel = false; // pnlRecipienteIndustrial
    double varas = 0;               // edtVaras
};

// What the station asks of its screen: the operator's entries, and showing
// what it decided. The screen implements it; a test can stand in for it.
class VistaEstacao {
public:
    virtual ~VistaEstacao() = default;

    virtual Entrada entrada() const = 0;
    // A window is up in front of the operator (a message, a working window):
    // the station's other inputs wait.
    virtual bool janelaAberta() const { return false; }

    // A refusal: its sound, its window (modal), then its field.
    virtual void mostra(const Recusa& recusa) = 0;
    // The weight-release window for a refusal, "&Continuar" hidden: it sets
    // the station's Cancelou, and closing it with "Cancela&r" writes the
    // refusal log (Estacao::GravaLog).
    virtual void liberacao(const Recusa& recusa) = 0;
    virtual void erro(const QString& texto, const QString& titulo) = 0;
    virtual void informa(const QString& texto) = 0;
    virtual void toca(Som som) = 0;

    // A question answered Yes or No.
    virtual bool pergunta(const QString& texto) = 0;

    // F1 as the operator presses it.
    virtual void pressionaF1() = 0;
    // The weighing stopped as F1 stops it, whatever F1 would do now.
    virtual void encerraPesagem() = 0;
    // The next carcass number into the "Número" field.
    virtual void mostraNumero() = 0;
    // The field takes the focus; the label field is enabled first.
    virtual void foca(Campo campo) = 0;
    virtual void limpaEtiqueta() = 0;
    // A raw material was refused: the label input is emptied and enabled, a
    // product that only a label can bring is emptied.
    virtual void materiaPrimaRecusada() = 0;
    virtual void aguardandoPesagem(bool visivel) = 0;
    virtual void escondeMensagemLeitura() = 0;
    // "Peso Confirmado!" for a moment.
    virtual void pesoConfirmado() = 0;

    // The station's rows changed: the weighing inputs were cleared
    // (LimpaDados), the totals and the weighing list were read again, the
    // weighing list was closed or reopened, the species lists may be used.
    virtual void dadosLimpos() = 0;
    virtual void totaisAtualizados() = 0;
    virtual void principalMudou() = 0;
    virtual void listasEspecieHabilitadas() = 0;

    // --- A box label read -------------------------------------------------
    // The product and its description into the product fields.
    virtual void mostraProduto(const QString& codigo, const QString& descricao) = 0;
    // The box's weight into the weight field.
    virtual void mostraPeso(double peso) = 0;
    // The carcass's species, typification and quality, chosen and fixed.
    virtual void mostraCarcaca(const QVariant& especie, const QVariant& tipificacao,
                               const QVariant& qualidade) = 0;
    // The entry mode the order line of the product on screen asks for.
    virtual void ajustaFormaEntrada() = 0;
    // The product field is left: the product on screen is loaded (Edit3Exit).
    virtual void saiProduto() = 0;
    // The pieces a box holds, as the weighing's pieces.
    virtual void pecasDaCaixa(double quantidade) = 0;

    // --- A code read -------------------------------------------------------
    // The label field shows the code.
    virtual void mostraEtiqueta(const QString& codigo) = 0;
    // The label field is enabled and emptied for the next code.
    virtual void armaEtiqueta() = 0;
    // A carcass label was accepted: the weighing goes on (ProsseguePesagem):
    // in "Leitor e Balança" the weighing opens, or the weight is typed.
    virtual void prosseguePesagem() = 0;
    // "F12 - Manual " is unticked (in "Leitor").
    virtual void desmarcaLeitorManual() = 0;
    // The started order of the box's raw material is chosen, with its product
    // (LocalizaOrdemMateriaPrima); false when it was refused (several orders).
    virtual bool localizaOrdemMateriaPrima() = 0;
    // The order of that row of the station's orders is the one on screen.
    virtual void mostraOrdem(int linha) = 0;
    // A grouped lot is weighed without trolley and hook: both tares zeroed,
    // the total tare and net shown again.
    virtual void zeraTarasCarretilhaGancheira() = 0;
};

} // namespace desossa::production::station
