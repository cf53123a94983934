#pragma once
// One boleto: a receivable registered at a bank, with its due date, amount, nosso número,
// carteira, interest, fine, discounts, protest and negativação instructions, payer, and what a
// return file or a web-service reply brings back for it. Titles live in the title list of a
// boleto component; several setters follow the rules of the bank selected there.

#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoOcorrencia.h"
#include "payments/boleto/REVuBoletoRetorno.h"
#include "payments/boleto/REVuBoletoTipos.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TREVuBoleto;
class TREVuTitulo;

// A list of texts of a title, made on its first change: most titles never get messages or
// details, those of a return file get a motive or two, and a title is made by the hundred
// thousand. A single text is kept alone, more are kept in a vector, until the list is asked for
// as a TStringList, which then holds them. An absent list reads as an empty one; a copy copies
// the texts.
class TREVuListaTextos {
public:
    TREVuListaTextos() = default;
    TREVuListaTextos(const TREVuListaTextos& outra) { Copia(outra); }
    TREVuListaTextos& operator=(const TREVuListaTextos& outra) {
        if (this != &outra) Copia(outra);
        return *this;
    }
    TREVuListaTextos(TREVuListaTextos&& outra) noexcept : m_p(outra.m_p) { outra.m_p = 0; }
    TREVuListaTextos& operator=(TREVuListaTextos&& outra) noexcept;
    ~TREVuListaTextos() { Libera(); }

    // The list to change (made now when absent).
    TStringList& Lista();
    // The list to read: a shared empty one when absent (nothing is made); texts kept alone are
    // handed to the list first.
    const TStringList& Lista() const;
    operator const TStringList&() const { return Lista(); }

    // As TStringList's own members.
    int Count() const noexcept;
    const std::string& operator[](int i) const;
    std::string& operator[](int i);
    int Add(std::string s);
    void Clear() noexcept;
    std::string Text() const;
    std::string CommaText() const { return Lista().CommaText(); }
    void SetText(std::string_view text) { Lista().SetText(text); }
    const std::string* begin() const noexcept;
    const std::string* end() const noexcept { return begin() + Count(); }

private:
    struct TTextos {
        std::vector<std::string> itens;     // the texts while no TStringList was asked for
        std::unique_ptr<TStringList> lista;  // then the texts
    };
    // The one text kept alone, or null.
    std::string* Unico() const noexcept {
        return (m_p & 1u) ? reinterpret_cast<std::string*>(m_p & ~std::uintptr_t{1}) : nullptr;
    }
    // The texts kept together, or null.
    TTextos* Textos() const noexcept { return (m_p & 1u) ? nullptr : reinterpret_cast<TTextos*>(m_p); }
    // The texts kept together, a text kept alone moved into them first (made when absent).
    TTextos& Juntos() const;
    // The TStringList of `textos`, made now from the texts kept alone when there is none.
    static TStringList& Entrega(TTextos& textos);
    void Copia(const TREVuListaTextos& outra);
    void Libera() noexcept;

    // Nothing (0), one text alone (its std::string*, the low bit set), or a TTextos*. Reading
    // the list as a TStringList changes how the texts are kept, not what they are.
    mutable std::uintptr_t m_p = 0;
};

// The occurrence of a title: what a remittance asks for, or what a return reported.
class TREVuOcorrencia {
public:
    // The occurrence of `owner` (which outlives it), toRemessaRegistrar.
    explicit TREVuOcorrencia(TREVuTitulo& owner) : m_titulo(owner) {}

    TREVuTipoOcorrencia Tipo = TREVuTipoOcorrencia::toRemessaRegistrar;
    TREVuComplementoOcorrenciaOutrosDados ComplementoOutrosDados =
        TREVuComplementoOcorrenciaOutrosDados::TCompDesconto;

    // The selected bank's code of Tipo (its TipoOcorrenciaToCod).
    std::string CodigoBanco() const;
    // The selected bank's description of Tipo (its TipoOcorrenciaToDescricao).
    std::string Descricao() const;

private:
    TREVuTitulo& m_titulo;
};

// The PIX data of a boleto: the EMV text of its QR code, the location URL and the transaction id.
class TREVuBoletoPIXQRCode {
public:
    std::string emv;
    std::string url;
    std::string txId;

    // Fills the three fields for the charge at `AURL` with id `ATXID`: the EMV text of a dynamic
    // PIX code for the location AURL, with the beneficiary's name, city and postal code (trimmed,
    // zero-filled on the left to 8 characters, a longer one cut to 8) of `ATitulo`'s component.
    // The id itself is not placed in the code. Throws EREVuBoleto "URL e TXID é obrigatório!" when
    // either is empty, changing nothing; the code builder's own checks are not applied.
    void PIXQRCodeDinamico(const std::string& AURL, const std::string& ATXID, const TREVuTitulo& ATitulo);
};

// What issuing a boleto gives a title beyond the data a return file names too: the fourth and
// fifth instructions, the second and third discounts and the discount per day of advance, the
// payment limits and the partial payments, the informative and detail texts, and the texts of the
// print and of the web registration. A title makes it on first use (TREVuTitulo::Emissao).
class TREVuTituloEmissao {
public:
    TREVuTextoAdiado Instrucao4, Instrucao5;
    TREVuTextoAdiado NossoNumeroCorrespondente;
    TREVuTextoAdiado UsoBanco;
    TREVuTextoAdiado ArquivoLogoEmp;
    TREVuTextoAdiado Competencia;
    TREVuTextoAdiado Referencia;
    TREVuTextoAdiado Versao;
    TREVuTextoAdiado TextoLivre;
    TREVuTextoAdiado OrgaoNegativador;
    TREVuListaTextos Informativo;
    TREVuListaTextos Detalhamento;
    TREVuTipoDesconto TipoDesconto2 = TREVuTipoDesconto::tdNaoConcederDesconto;
    TREVuTipoDesconto TipoDesconto3 = TREVuTipoDesconto::tdNaoConcederDesconto;
    int QtdePagamentoParcial = 0;
    int QtdeParcelas = 0;
    TDateTime DataRegistro;
    TDateTime DataDesconto2, DataDesconto3;
    Currency ValorDescontoAntDia;
    Currency ValorDesconto2, ValorDesconto3;
    Currency ValorMinPagamento, ValorMaxPagamento;
    Currency PercentualMinPagamento, PercentualMaxPagamento;
};

// One title. Create it through TREVuBoleto::CriarTituloNaLista; the component outlives it.
class TREVuTitulo {
public:
    // A title of `owner`: place of payment from the bank, "DM", not accepted, processed now,
    // normal print, no discounts, generation code "2", the beneficiary's characteristic, no
    // interest, no protest, instalment 1 of 1, no divergent amount accepted, and distributed by
    // the beneficiary when it issues its own boletos (by the bank otherwise).
    explicit TREVuTitulo(TREVuBoleto& owner);
    TREVuTitulo(const TREVuTitulo&) = delete;
    TREVuTitulo& operator=(const TREVuTitulo&) = delete;

    // The members are laid by size, so that a title takes little room; the texts that few titles
    // get take a pointer until they are given (TREVuTextoAdiado).
    std::string Instrucao1, Instrucao2, Instrucao3;
    // The bank's place of payment when the title is made, shared by the titles made alike.
    TREVuTextoPartilhado LocalPagamento;
    std::string SeuNumero;
    std::string NumeroDocumento;
    std::string EspecieDoc = "DM";
    TREVuTextoAdiado EspecieMod;
    TREVuTextoAdiado HoraBaixa;
    TREVuTextoAdiado CodigoLiquidacao;
    TREVuTextoAdiado CodigoLiquidacaoDescricao;
    TREVuListaTextos Mensagem;
    TREVuListaTextos MotivoRejeicaoComando;
    TREVuListaTextos DescricaoMotivoRejeicaoComando;
    TREVuTituloLiquidacao Liquidacao;
    TREVuTipoDesconto TipoDesconto = TREVuTipoDesconto::tdNaoConcederDesconto;
    TREVuTipoImpressao TipoImpressao = TREVuTipoImpressao::tipNormal;
    TREVuAceiteTitulo Aceite = TREVuAceiteTitulo::atNao;
    TREVuCarteiraEnvio CarteiraEnvio = TREVuCarteiraEnvio::tceCedente;
    TREVuCodigoNegativacao CodigoNegativacao = TREVuCodigoNegativacao::cnNaoProtestar;
    TREVuCodigoDesconto CodigoDesconto = TREVuCodigoDesconto::cdSemDesconto;
    TREVuCodigoJuros CodigoMoraJuros = TREVuCodigoJuros::cjIsento;
    TREVuCodigoMulta CodigoMulta = TREVuCodigoMulta::cmValorFixo;
    TREVuCaracTitulo CaracTitulo = TREVuCaracTitulo::tcSimples;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
    bool MultaValorFixo = false;
    bool Verso = false;
    double PercentualMulta = 0;  // a percentage, or a money value when MultaValorFixo
    double ValorMoraJuros = 0;  // a value per day or month, or a rate, by CodigoMoraJuros
    TDateTime DataDocumento;
    TDateTime DataProcessamento;
    TDateTime DataOcorrencia;
    TDateTime DataCredito;
    TDateTime DataAbatimento;
    TDateTime DataDesconto;
    TDateTime DataMoraJuros;
    TDateTime DataMulta;
    TDateTime DataBaixa;
    TDateTime DataLimitePagto;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    Currency ValorRecebido;
    Currency ValorPago;

    // The bank's identifier of the title. Setting keeps the digits of the value and fills them
    // with "0" on the left to the bank's maximum length (CalcularTamMaximoNossoNumero with
    // Carteira and the beneficiary's Convenio), so "" stores all zeros; more digits than that
    // throw EREVuBoleto "Tamanho Máximo do Nosso Número é: N" and keep the stored value. Reading
    // a number that is "0" or all zeros takes the web-service reply's nosso número when it has
    // one (and stores it).
    const std::string& NossoNumero();
    void SetNossoNumero(const std::string& value);
    // The nosso número as a return file names the title: the digits of `value`, filled with "0"
    // on the left to the bank's length when shorter; when longer, the zeros that only fill the
    // file's wider field are dropped and the significant digits kept whole (the bank's own
    // number of the title, which the length check of writing must not refuse).
    // With `comoEsta` the digits are stored exactly as the file has them.
    void SetNossoNumeroRetorno(const std::string& value, bool comoEsta = false);
    // The carteira. A new value that reads (trimmed) as an integer above zero is zero-filled to
    // the bank's TamanhoCarteira (a longer one keeps its first digits); "SR" stays "SR". A bank
    // that declares no width keeps the value as given.
    const std::string& Carteira() const noexcept { return m_carteira; }
    void SetCarteira(const std::string& value);
    // The bank's code of the interest kind; a new value must occur in the bank's
    // CodigosMoraAceitos, else EREVuBoleto "Código de Mora/Juros informado não é permitido para
    // este banco!" and the old value stays.
    const std::string& CodigoMora() const noexcept { return RarosLidos().codigoMora; }
    void SetCodigoMora(const std::string& value);
    // The generation code; a new value of 3 characters is taken when the bank issues the boletos
    // (tbBancoEmite), otherwise it must occur in the bank's CodigosGeracaoAceitos, else
    // EREVuBoleto "Código de Geração Inválido!" and the old value stays.
    const std::string& CodigoGeracao() const noexcept { return RarosLidos().codigoGeracao; }
    void SetCodigoGeracao(const std::string& value);
    // The due date; a new one recomputes the protest and negativação dates or days.
    TDateTime Vencimento() const noexcept { return m_vencimento; }
    void SetVencimento(TDateTime value);
    // The protest date; a new one (moved to Monday from a weekend when counted in working days)
    // sets DiasDeProtesto to the days from the due date to it.
    TDateTime DataProtesto() const noexcept { return RarosLidos().dataProtesto; }
    void SetDataProtesto(TDateTime value);
    // The days from the due date to the protest; a new count sets DataProtesto from it.
    int DiasDeProtesto() const noexcept { return RarosLidos().diasDeProtesto; }
    void SetDiasDeProtesto(int value);
    // Protest days counted as calendar or working days; a change recomputes the date.
    TREVuTipoDiasIntrucao TipoDiasProtesto() const noexcept { return RarosLidos().tipoDiasProtesto; }
    void SetTipoDiasProtesto(TREVuTipoDiasIntrucao value);
    // The same three for negativação.
    TDateTime DataNegativacao() const noexcept { return RarosLidos().dataNegativacao; }
    void SetDataNegativacao(TDateTime value);
    int DiasDeNegativacao() const noexcept { return RarosLidos().diasDeNegativacao; }
    void SetDiasDeNegativacao(int value);
    TREVuTipoDiasIntrucao TipoDiasNegativacao() const noexcept { return RarosLidos().tipoDiasNegativacao; }
    void SetTipoDiasNegativacao(TREVuTipoDiasIntrucao value);
    // This instalment and the count of instalments. With a linked print component in the carnê
    // layout, an instalment above the count throws EREVuBoleto "Numero da Parcela Atual deve ser
    // menor que o Total de Parcelas do Carnê" and a count below the instalment "Numero da
    // Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"; nothing is stored then.
    int Parcela() const noexcept { return RarosLidos().parcela; }
    void SetParcela(int value);
    int TotalParcelas() const noexcept { return RarosLidos().totalParcelas; }
    void SetTotalParcelas(int value);
    // The face amount, stored rounded to cents (a half goes to the even cent: 10.125 -> 10.12,
    // 10.135 -> 10.14, 10.1251 -> 10.13).
    Currency ValorDocumento() const noexcept { return m_valorDocumento; }
    void SetValorDocumento(Currency value);
    // The payer (owned; made on first use). Read through a const title, an absent payer is an
    // empty one and nothing is made.
    TREVuSacado& Sacado();
    const TREVuSacado& Sacado() const noexcept;
    // The PIX data (owned); when its emv is empty, emv, url and txId are first taken from the
    // web-service reply.
    TREVuBoletoPIXQRCode& QrCode();

    // What issuing the boleto gives the title (owned; made on first use). Read through a const
    // title, absent data read as their defaults and nothing is made.
    TREVuTituloEmissao& Emissao();
    const TREVuTituloEmissao& Emissao() const noexcept;

    // The owning component.
    TREVuBoleto& REVuBoleto() const noexcept { return m_boleto; }
    // The occurrence of the title (owned).
    TREVuOcorrencia& OcorrenciaOriginal() noexcept { return m_ocorrencia; }
    const TREVuOcorrencia& OcorrenciaOriginal() const noexcept { return m_ocorrencia; }
    // The NF-e documents (owned; made on first use).
    TREVuListadeNFes& ListaDadosNFe();
    // Appends a new NF-e record to ListaDadosNFe and returns it (owned by the list).
    TREVuDadosNFe& CriarNFeNaLista();
    // The last web-service reply for this title (owned; made on first use, read as an empty
    // reply until then).
    TREVuBoletoRetornoWS& RetornoWeb();
    const TREVuBoletoRetornoWS& RetornoWeb() const noexcept;
    // The digitable line carried for the print back ends (no operation here sets it).
    const std::string& LinhaDigitada() const noexcept { return RarosLidos().linhaDigitada; }

private:
    // What a title read from a return file does not get: the instalments, the protest and
    // negativação days and dates, the generation, interest and digitable-line codes, the NF-e
    // documents, the payer, the PIX data and the web-service reply. Made on the first change of
    // any of them; while absent each reads as its default.
    struct TRaros {
        int parcela = 1;
        int totalParcelas = 1;
        int diasDeProtesto = 0;
        int diasDeNegativacao = 0;
        TREVuTipoDiasIntrucao tipoDiasProtesto = TREVuTipoDiasIntrucao::diCorridos;
        TREVuTipoDiasIntrucao tipoDiasNegativacao = TREVuTipoDiasIntrucao::diCorridos;
        TDateTime dataProtesto;
        TDateTime dataNegativacao;
        std::string codigoGeracao = "2";
        std::string codigoMora;
        std::string linhaDigitada;
        std::unique_ptr<TREVuListadeNFes> listaDadosNFe;
        std::unique_ptr<TREVuSacado> sacado;
        std::unique_ptr<TREVuBoletoPIXQRCode> qrCode;
        std::unique_ptr<TREVuBoletoRetornoWS> retornoWeb;
    };
    // The rare data, made now when absent.
    TRaros& Raros();
    // The rare data as they read: the defaults while absent.
    const TRaros& RarosLidos() const noexcept;

    void AtualizarDadosProtesto();
    void AtualizarDadosNegativacao();
    bool LayoutCarne() const;

    TREVuBoleto& m_boleto;
    TREVuOcorrencia m_ocorrencia;
    TDateTime m_vencimento;
    Currency m_valorDocumento;
    std::string m_nossoNumero;
    std::string m_carteira;
    std::unique_ptr<TRaros> m_raros;
    std::unique_ptr<TREVuTituloEmissao> m_emissao;
};

// --- Working days ---------------------------------------------------------------------------------
// A working day is Monday to Friday. The program keeps no holiday calendar for protest and
// negativação days: a holiday counts as a working day here.

// The count of working days d with inicio < d <= fim (whole days; 0 when fim is not after inicio).
int ContarDiasUteis(TDateTime inicio, TDateTime fim);
// `data` moved forward by `dias` working days, one day at a time, each step landing on the next
// Monday-to-Friday day; 0 days moves a Saturday or Sunday to Monday. The time of day is kept.
TDateTime IncDiasUteis(TDateTime data, int dias);
