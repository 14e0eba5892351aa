#pragma once

#include <QString>

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

namespace desossa::production::station {

// A field of the station a refusal sends the operator back to.
enum class Campo {
    Nenhum,
    Produto,        // Edit3
    Lote,           // Edit4
    Peso,           // Edit2
    Etiqueta,       // Edit6
    TaraCarretilha, // NumEdit1
    TaraGancheira,  // edtTaraGancheira
};

// What the station refuses, as the operator is to see it: the text, the
// window it is shown in and at what size, the error sound, and the field the
// focus goes to afterwards. The screen shows it; the station decides it.
struct Recusa {
    enum class Janela {
        Mensagem, // the large message window, its lines panel
        Painel,   // the large message window, its text panel and OK only
        Erro,     // the standard error box
        Aviso,    // the standard warning box
        // The weight-release window, "&Continuar" hidden: closing it with
        // "Cancela&r" writes the refusal log.
        Liberacao,
    };
    QString texto;
    int tamanho = 27;
    Janela janela = Janela::Mensagem;
    bool som = true;
    Campo foco = Campo::Nenhum;
    // The field is emptied before it takes the focus.
    bool limpa = false;
    // The weighing display stops (F1) before the refusal is shown.
    bool paraPesagem = false;
    // What follows on the station once the operator has seen it.
    enum class Depois {
        Nada,
        // A raw material refused: the label input is re-armed and the
        // weighing inputs cleared.
        RearmaLeitura,
        // The same, and the next settled weight is a new weighing.
        RearmaLeituraEPesagem,
    };
    Depois depois = Depois::Nada;
};

// A refusal that ends the operation as a failure: shown, then everything of
// the operation is taken back.
struct RecusaAbortada : std::exception {
    explicit RecusaAbortada(Recusa r)
        : recusa(std::move(r)) {}
    const char* what() const noexcept override { return "Operation aborted"; }
    Recusa recusa;
};

// The outcome of a station operation: its value, or the refusal the operator
// is shown. What is not expected (a lost connection, a failed statement) is
// thrown instead and reaches the error window.
template <typename T = void>
class Resultado {
public:
    Resultado(T valor)
        : m_v(std::move(valor)) {}
    Resultado(Recusa recusa)
        : m_v(std::move(recusa)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& valor() const { return std::get<0>(m_v); }
    T& valor() { return std::get<0>(m_v); }
    const T& operator*() const { return valor(); }
    const T* operator->() const { return &valor(); }
    const Recusa& recusa() const { return std::get<1>(m_v); }

private:
    std::variant<T, Recusa> m_v;
};

template <>
class Resultado<void> {
public:
    Resultado() = default;
    Resultado(Recusa recusa)
        : m_recusa(std::move(recusa))
        , m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }
    const Recusa& recusa() const { return m_recusa; }

private:
    Recusa m_recusa;
    bool m_ok = true;
};

} // namespace desossa::production::station
