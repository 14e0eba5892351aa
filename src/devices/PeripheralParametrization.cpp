/*
 * Reads a station's peripheral settings (scale, barcode readers, pH reader, classification
 * equipment, printers) from the database into one TParametrizacaoPeriferico.
 * CarregaParametrizacaoPeriferico picks one of two statements built on the same SELECT, runs it
 * and reads at most one row. The local Row class converts each column, and its choice of
 * conversion decides what a NULL, a blank or a fraction turns into. Parity and flow-control words
 * become enum values in paridadeDeTexto and controleFluxoDeTexto. The result is later used by the
 * device-opening code, which relies on zero or empty meaning "not set" for several fields.
 */
#include "PeripheralParametrization.h"

#include "db/Query.h"
#include "db/Statement.h"

#include <cmath>

namespace desossa::devices {

namespace {

// The station row with the chosen scale item over it: an item value that is
// set wins over the station's; the model fills in the sequence settings.
#define DESOSSA_PERIFERICO_SELECT                                                                  \
    "/*ROTINASBALANCA*/ SELECT\n"                                                                  \
    "       COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,\n"                   \
    "       COALESCE(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,\n"                                  \
    "       COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,\n"                               \
    "       COALESCE(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,\n"                         \
    "       COALESCE(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,\n"                      \
    "       COALESCE(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,\n"                   \
    "       COALESCE(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO) "         \
    "CASAS_DECIMAIS_ARREDONDA_PESO,\n"                                                             \
    "       COALESCE(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,\n"                      \
    "       COALESCE(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,\n"                                  \
    "       COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,\n"                         \
    "       COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,\n"                      \
    "       COALESCE(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,\n"       \
    "       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,\n"                   \
    "       COALESCE(PBI.PARIDADE, P.PARIDADE) PARIDADE,\n"                                        \
    "       COALESCE(PBI.PORTA, P.PORTA) PORTA,\n"                                                 \
    "       COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,\n"                      \
    "       COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,\n"                         \
    "       COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) "             \
    "QUANTIDADE_VERIFICACAO_PESO,\n"                                                               \
    "       COALESCE(PBI.SLEEP, P.SLEEP) SLEEP,\n"                                                 \
    "       COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,\n"                      \
    "       COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) "         \
    "UTILIZA_ESTABILIZACAO_BALANCA,\n"                                                             \
    "       COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) "                 \
    "VARIACAO_VERIFICACAO_PESO,\n"                                                                 \
    "       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,\n"                     \
    "       COALESCE(B.ROTINA, 'G') ROTINA,\n"                                                     \
    "       P.UTILIZA_ESTABILIZACAO_BALANCAO,\n"                                                   \
    "       P.PORTA_LEITOR,\n"                                                                     \
    "       P.TIPO_LEITOR,\n"                                                                      \
    "       P.STRING_INICIO_LEITOR,\n"                                                             \
    "       P.STRING_FIM_LEITOR,\n"                                                                \
    "       P.BITS_SEGUNDOS_LEITOR,\n"                                                             \
    "       P.BITS_DADOS_LEITOR,\n"                                                                \
    "       P.BITS_PARADA_LEITOR,\n"                                                               \
    "       P.PARIDADE_LEITOR,\n"                                                                  \
    "       P.CONTROLE_FLUXO_LEITOR,\n"                                                            \
    "       P.ENVIAR_FEEDBACK_LEITOR_SERIAL,\n"                                                    \
    "       P.ATIVA_LEITOR_2,\n"                                                                   \
    "       P.PORTA_LEITOR_2,\n"                                                                   \
    "       P.TIPO_LEITOR_2,\n"                                                                    \
    "       P.STRING_INICIO_LEITOR_2,\n"                                                           \
    "       P.STRING_FIM_LEITOR_2,\n"                                                              \
    "       P.BITS_SEGUNDOS_LEITOR_2,\n"                                                           \
    "       P.BITS_DADOS_LEITOR_2,\n"                                                              \
    "       P.BITS_PARADA_LEITOR_2,\n"                                                             \
    "       P.PARIDADE_LEITOR_2,\n"                                                                \
    "       P.CONTROLE_FLUXO_LEITOR_2,\n"                                                          \
    "       P.ENV_FEEDBACK_LEITOR_SERIAL_2,\n"                                                     \
    "       P.PORTA_LEITOR_PH,\n"                                                                  \
    "       P.TIPO_LEITOR_PH,\n"                                                                   \
    "       P.BITS_SEGUNDOS_LEITOR_PH,\n"                                                          \
    "       P.BITS_DADOS_LEITOR_PH,\n"                                                             \
    "       P.BITS_PARADA_LEITOR_PH,\n"                                                            \
    "       P.PARIDADE_LEITOR_PH,\n"                                                               \
    "       P.CONTROLE_FLUXO_LEITOR_PH,\n"                                                         \
    "       P.UTILIZA_LEITOR_PH,\n"                                                                \
    "       P.STRING_INICIO_LEITOR_PH,\n"                                                          \
    "       P.STRING_FIM_LEITOR_PH,\n"                                                             \
    "       P.TAMANHO_MEDICAO_PH,\n"                                                               \
    "       P.POSICAO_INICIO_MEDICAO_PH,\n"                                                        \
    "       P.NUMERO_DECIMAIS_MEDICAO_PH,\n"                                                       \
    "       P.USA_SPOOL_IMPRESSAO_ETIQUETA,\n"                                                     \
    "       P.TERMINAL_SEM_PORTA_SERIAL,\n"                                                        \
    "       P.UTILIZA_RFID,\n"                                                                     \
    "       P.EQUIP_CLAS_CONFIRMACAO_AUTO,\n"                                                      \
    "       P.EQUIP_CLAS_CARC_INI_STR,\n"                                                          \
    "       P.EQUIP_CLAS_CARC_FIM_STR,\n"                                                          \
    "       P.EQUIP_CLAS_PORTA,\n"                                                                 \
    "       P.EQUIP_CLAS_BITS_SEGUNDOS,\n"                                                         \
    "       P.EQUIP_CLAS_BITS_DADOS,\n"                                                            \
    "       P.EQUIP_CLAS_BITS_PARADA,\n"                                                           \
    "       P.EQUIP_CLAS_PARIDADE,\n"                                                              \
    "       P.EQUIP_CLAS_CONTROLE_FLUXO,\n"                                                        \
    "       P.EQUIP_CLAS_INICIO_TOUCINHO,\n"                                                       \
    "       P.EQUIP_CLAS_TAMANHO_TOUCINHO,\n"                                                      \
    "       P.EQUIP_CLAS_INICIO_LOMBO,\n"                                                          \
    "       P.EQUIP_CLAS_TAMANHO_LOMBO,\n"                                                         \
    "       P.EQUIP_CLAS_INICIO_PCM,\n"                                                            \
    "       P.EQUIP_CLAS_TAMANHO_PCM,\n"                                                           \
    "       P.TROCAR_PROD_BALANCA_ZERADA,\n"                                                       \
    "       P.PORTA_IMPRESSORA_1,\n"                                                               \
    "       P.PORTA_IMPRESSORA_2,\n"                                                               \
    "       P.TERMINAL_DIF,\n"                                                                     \
    "       P.ID_PARAMETRO_BALANCA,\n"                                                             \
    "       PBI.COMANDO_LEITURA_BALANCA,\n"                                                        \
    "       PBI.PROTOCOLO_CAPTURA_PESO,\n"                                                         \
    "       PBI.COMUNICACAO,\n"                                                                    \
    "       PBI.IP,\n"                                                                             \
    "       PBI.IP_PORTA,\n"                                                                       \
    "       PBI.DETECTAR_PORTA_SERIAL,\n"                                                          \
    "       PBI.ID_PARAMETRO_BALANCA_ITEM,\n"                                                      \
    "       COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,\n"                                     \
    "       COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,\n"                \
    "       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) "               \
    "POSICAO_INICIO_SEQ_PESAGEM,\n"                                                                \
    "       COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM\n"        \
    "  FROM KALDO_PCP.PARAMETRO_BALANCA P\n"                                                       \
    "  LEFT JOIN KALDO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"                                           \
    "         ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"                              \
    "  LEFT JOIN KALDO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA\n"                           \
    " WHERE P.ESTACAO = :NOME_ESTACAO\n"                                                           \
    "   AND P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"

// The condition on PBI undoes the effect of the left join: a station without items, or an id that
// belongs to another station, gives no row. In the shared SELECT, COALESCE passes over NULL only,
// so a 0 stored on the item still overrides the station's value.
const db::Statement Q_ParametrizacaoPerifericoItem{
    "ParametrizacaoPerifericoItem", DESOSSA_PERIFERICO_SELECT
    "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = CAST(:ITEM_BALANCA AS bigint)"};

// The default scale, or the station row alone when it has no scale items.
const db::Statement Q_ParametrizacaoPerifericoPadrao{"ParametrizacaoPerifericoPadrao",
                                                     DESOSSA_PERIFERICO_SELECT
                                                     "   AND COALESCE(PBI.PADRAO, 1) = 1\n"
                                                     " ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"};

#undef DESOSSA_PERIFERICO_SELECT

// Typed access to the current row of a query. A NULL column never raises an error here: it becomes
// an empty text, 0, 0.0 or false, and the callers count on that.
class Row {
public:
    // Keeps a reference, not a copy: the query must outlive the Row and stay on the row being
    // read.
    explicit Row(const db::Query& q)
        : m_q(q) {}
    QVariant value(const char* column) const { return m_q.value(QString::fromLatin1(column)); }
    // Trims, so use it for names and words but not for values where blanks carry meaning, such as
    // delimiters.
    QString text(const char* column) const { return value(column).toString().trimmed(); }
    QString upper(const char* column) const { return text(column).toUpper(); }
    // As stored: a scale may mark stability with a blank.
    QString character(const char* column) const { return value(column).toString().left(1); }
    // Goes through double so that a numeric delivered as the text "10.00" gives 10, where a direct
    // toInt() would fail and give 0. Fractions are rounded: 1.5 becomes 2.
    int integer(const char* column) const { return qRound(value(column).toDouble()); }
    // Narrows without a range check, so it suits only columns whose values stay within -32768 to
    // 32767.
    qint16 int16(const char* column) const { return static_cast<qint16>(integer(column)); }
    // For columns where the fraction matters, such as 1.5 stop bits, which integer() would round
    // to 2.
    double real(const char* column) const { return value(column).toDouble(); }
    // Only 1 is true; NULL, 0 and 2 are all false. Columns with further values must be read with
    // integer().
    bool flag(const char* column) const { return integer(column) == 1; }
    // A NULL parity reaches paridadeDeTexto as an empty text and comes back as ppEspaco.
    TParidadePeriferico parity(const char* column) const { return paridadeDeTexto(text(column)); }
    // Passes no current value, so an empty or unknown word gives the default declared for that
    // parameter.
    TControleFluxo flow(const char* column) const { return controleFluxoDeTexto(text(column)); }

private:
    // Being a reference member, it also makes Row non-assignable; one Row serves one query.
    const db::Query& m_q;
};

} // namespace

// Case and surrounding blanks are ignored, so " par " gives ppPar. There is no error result: every
// word not listed, the empty text included, gives ppEspaco.
TParidadePeriferico paridadeDeTexto(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // A QStringLiteral because the accented letter takes two bytes in UTF-8, which QLatin1String
    // would read as two characters. The accent is significant, while case is not: "ímpar" matches
    // after toUpper().
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Unlike the parity conversion, an unknown word changes nothing: the caller's current value comes
// back, so a setting already made can be kept.
TControleFluxo controleFluxoDeTexto(const QString& text, TControleFluxo current) {
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("NENHUM"))
        return cfNenhum;
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return current;
}

// An item of 0 asks for the station's default scale; any other value asks for exactly that scale
// item. The result is returned by value, filled in only when a row was found.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database& db, int empresa,
                                                          const QString& estacao, qlonglong item) {
    TParametrizacaoPeriferico p;
    // The default statement accepts items whose PADRAO is 1 or NULL, and also the bare station row
    // when it has no items. A station whose items all have another PADRAO gives no row. Rows are
    // ordered by item id and only the first is read, so the lowest id wins when several qualify.
    db::Query q(db, item != 0 ? Q_ParametrizacaoPerifericoItem : Q_ParametrizacaoPerifericoPadrao);
    q.bind(QStringLiteral("NOME_ESTACAO"), estacao).bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    // Only the item statement contains this placeholder, so the condition must stay the same as
    // the one that chose the statement.
    if (item != 0)
        q.bind(QStringLiteral("ITEM_BALANCA"), item);
    q.exec();
    // No row leaves the structure as it was constructed, and Parametrizado is not set.
    // AbrePortaBalanca and AbrePortaLeitor use that flag to choose between these parameters and
    // the locally saved port settings.
    if (!q.next())
        return p;
    const Row r(q);
    p.Parametrizado = true;
    p.ArmazenaBuffer = r.flag("ARMAZENA_BUFFER");
    // Upper-cased so that later comparisons need not consider how the name was typed.
    p.Balanca = r.upper("NOME_MODELO_BALANCA");
    // The SELECT supplies 'G' when the item has no model or the model has no routine.
    p.TipoRotinaBalanca = r.upper("ROTINA");
    // Device paths are case-sensitive here: port names stay as written.
    p.PortaComunicacao = r.text("PORTA");
    p.TempoEspera = r.integer("SLEEP");
    // Takes the first character without trimming; with text() a blank marker would be lost and
    // look the same as no marker.
    p.CaracterEstab = r.character("CARACTER_ESTAB");
    p.CaracterOsc = r.character("CARACTER_ZERADA");
    p.MascaraStringPeso = r.text("MASCARA_STRING_PESO");
    // Kept as a number rather than a flag, so values above 1 remain distinguishable.
    p.UtilizaEstabilizacaoBalanca = r.integer("UTILIZA_ESTABILIZACAO_BALANCA");
    p.UtilizaEstabilizacaoBalancao = r.integer("UTILIZA_ESTABILIZACAO_BALANCAO");
    // Comes from the scale item alone and is 0 when the item is absent or has no value; the
    // station row has no fallback for it.
    p.TamanhoBuffer = r.integer("TAMANHO_BUFFER");
    p.TamanhoString = r.integer("TAMANHO_STRING");
    p.NumeroDecimais = r.integer("NUMERO_DECIMAIS");
    // These two are character codes, not texts: ajustaTextosQuadro turns a nonzero code into a
    // one-character delimiter and takes 0, and therefore NULL, as no delimiter. The readers' start
    // and stop columns further down hold the delimiter text itself.
    p.CaracterInicio = r.integer("INICIO_STRING");
    p.CaracterFim = r.integer("FIM_STRING");
    // AplicaParametrosBalanca hands this position to the parser together with TamanhoString and
    // NumeroDecimais, so the three must describe the same frame layout.
    p.PosicoesInicioPeso = r.integer("POSICOES_PESO");
    p.PosicoesInicioEstab = r.integer("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = r.integer("QUANTIDADE_VERIFICACAO_PESO");
    p.VariacaoVerificacaoPeso = r.integer("VARIACAO_VERIFICACAO_PESO");
    // A NULL gives 0, which is not in the list of accepted rates, so the port keeps the rate it
    // had.
    p.BitsSegundos = r.integer("BITS_SEGUNDOS");
    // A NULL gives 0, outside the accepted 5 to 8, and the port's data bits stay unchanged.
    p.BitsDados = r.integer("BITS_DADOS");
    // Read as a double to keep 1.5. Here a NULL does have an effect: 0.0 is neither 1 nor 1.5, so
    // the port is set to two stop bits.
    p.BitsParada = r.real("BITS_PARADA");
    // A NULL also has an effect here: it becomes ppEspaco, and the port is opened with space
    // parity.
    p.Paridade = r.parity("PARIDADE");
    p.ControleFluxo = r.flow("CONTROLE_FLUXO");
    p.IntervaloPeso = r.integer("INTERVALO_PESO");

    // From here on the reader values come from the station row only, so they are the same
    // whichever scale item was chosen.
    p.PortaComunicacaoLeitor = r.text("PORTA_LEITOR");
    p.TipoLeitor = r.text("TIPO_LEITOR");
    // Not trimmed, because a delimiter may itself be white space such as a carriage return.
    // Trimming would empty it, and FrameSplitter would then work as if no delimiter were set.
    p.StringInicioLeitor = r.value("STRING_INICIO_LEITOR").toString();
    p.StringFimLeitor = r.value("STRING_FIM_LEITOR").toString();
    // Checked against the shorter reader list when the port opens; a rate outside it leaves the
    // port's own rate in place.
    p.BitsSegundosLeitor = r.integer("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = r.integer("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = r.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = r.parity("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = r.flow("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = r.integer("ENVIAR_FEEDBACK_LEITOR_SERIAL");

    // The item's value wins over the model's for these three. Without an item there is no model
    // either, and all three become 0.
    p.FormaEnvioPeso = r.integer("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = r.integer("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = r.integer("TAMANHO_SEQ_PESAGEM");

    // The second reader repeats the first reader's conversions on its own columns; a change to how
    // one is read normally belongs in both.
    p.AtivaLeitor2 = r.integer("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = r.text("PORTA_LEITOR_2");
    p.TipoLeitor2 = r.text("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = r.value("STRING_INICIO_LEITOR_2").toString();
    p.StringFimLeitor2 = r.value("STRING_FIM_LEITOR_2").toString();
    p.BitsSegundosLeitor2 = r.integer("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = r.integer("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = r.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = r.parity("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = r.flow("CONTROLE_FLUXO_LEITOR_2");
    // The column name is shortened compared with the first reader's, so it cannot be formed by
    // adding "_2" to that one.
    p.EnviarFeedBackLeitorSerial2 = r.integer("ENV_FEEDBACK_LEITOR_SERIAL_2");

    // The pH reader's port and framing follow the same rules as the barcode readers: names
    // trimmed, stop bits as a double, empty parity as ppEspaco.
    p.PortaComunicacaoLeitorPH = r.text("PORTA_LEITOR_PH");
    p.TipoLeitorPH = r.text("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = r.integer("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = r.integer("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = r.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = r.parity("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = r.flow("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = r.integer("UTILIZA_LEITOR_PH");
    // Kept exactly as stored, like the other delimiters.
    p.StringInicioLeitorPH = r.value("STRING_INICIO_LEITOR_PH").toString();
    p.StringFimLeitorPH = r.value("STRING_FIM_LEITOR_PH").toString();
    // Length, start and decimals describe where the measurement lies in the received text; a NULL
    // in any of them becomes 0.
    p.TamanhoMedicaoPH = r.integer("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = r.integer("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = r.integer("NUMERO_DECIMAIS_MEDICAO_PH");

    // Only a stored 1 enables this; the two settings after it keep their full number instead.
    p.UsaSpoolImpressaoEtiqueta = r.flag("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = r.integer("TERMINAL_SEM_PORTA_SERIAL");
    p.utilizaRFID = r.integer("UTILIZA_RFID");

    p.EquipClasConfirmacaoAuto = r.flag("EQUIP_CLAS_CONFIRMACAO_AUTO");
    // Start and end markers of the equipment's data, untrimmed so that control or blank characters
    // survive.
    p.EquipClasCarcIniStr = r.value("EQUIP_CLAS_CARC_INI_STR").toString();
    p.EquipClasCarcFimStr = r.value("EQUIP_CLAS_CARC_FIM_STR").toString();
    p.EquipClasPortaComunicacao = r.text("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = r.integer("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = r.integer("EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = r.integer("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = r.parity("EQUIP_CLAS_PARIDADE");
    p.EquipClasControleFluxo = r.flow("EQUIP_CLAS_CONTROLE_FLUXO");
    // Start and length are read in pairs from here to TamanhoCarneMagra, and a NULL becomes 0. The
    // narrowing in int16() is harmless for offsets within a short text.
    p.PosicaoInicialToucinho = r.int16("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = r.int16("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = r.int16("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = r.int16("EQUIP_CLAS_TAMANHO_LOMBO");
    // The PCM columns fill the CarneMagra fields; the names differ, the start and length meaning
    // is the same.
    p.PosicaoCarneMagra = r.int16("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = r.int16("EQUIP_CLAS_TAMANHO_PCM");

    // Belongs to the scale item, so it is 0 when the station has none.
    p.ComandoLeituraPrix = r.int16("COMANDO_LEITURA_BALANCA");
    // The same column also fills protocoloCapturaPeso two lines below, so both fields hold equal
    // values after loading. AplicaParametrosBalanca reads this one and tests it for 1.
    p.protocoloBalancaPrix = r.int16("PROTOCOLO_CAPTURA_PESO");
    // Unlike its neighbours this comes from the station row, so it applies even without a scale
    // item.
    p.trocarProdBalancaZerada = r.int16("TROCAR_PROD_BALANCA_ZERADA");
    p.protocoloCapturaPeso = r.int16("PROTOCOLO_CAPTURA_PESO");
    p.portaImpressora1 = r.text("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = r.text("PORTA_IMPRESSORA_2");
    // Upper-cased for comparison, while the address after it is only trimmed.
    p.balancaComunicacao = r.upper("COMUNICACAO");
    p.balancaIP = r.text("IP");
    // Must stay a full int: TCP ports reach 65535, and int16() would turn 40000 into a negative
    // number, which AbrePortaBalanca rejects as out of range.
    p.balancaIpPorta = r.integer("IP_PORTA");
    p.terminalDIF = r.int16("TERMINAL_DIF");
    // Detection runs only when this is exactly 1, so a station without a scale item, where it is
    // 0, never starts a search.
    p.detectar_porta_serial = r.int16("DETECTAR_PORTA_SERIAL");
    // Kept as a QVariant in the type the database delivered, because DetectaPortaSerialBalanca
    // binds it again when it stores a found port. A station without items has a NULL key here,
    // which is replaced by 0.
    const QVariant itemKey = r.value("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca_item = itemKey.isNull() ? QVariant(0) : itemKey;
    // Needs no replacement for NULL caused by a join, since the station table is the one the joins
    // start from.
    p.id_parametro_balanca = r.value("ID_PARAMETRO_BALANCA");
    return p;
}

} // namespace desossa::devices
