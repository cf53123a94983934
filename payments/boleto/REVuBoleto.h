#pragma once
// The boleto component: the beneficiary, the titles and the bank selector that the receivables
// routines fill and that the bank layouts compute on. Remittance writing, return reading,
// printing and the web services act on it.

#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoConfiguracoes.h"
#include "payments/boleto/REVuBoletoOcorrencia.h"
#include "payments/boleto/REVuBoletoRetorno.h"
#include "payments/boleto/REVuBoletoTipos.h"
#include "payments/boleto/REVuBoletoTitulo.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class TREVuBanco;
class TREVuBoletoFCClass;

// The titles of a component, owned.
using TListadeBoletos = TREVuObjectList<TREVuTitulo>;

class TREVuBoleto {
public:
    // An empty component: no titles, the base bank layout (cobNenhum), an empty beneficiary,
    // CNAB 400, standard messages on.
    TREVuBoleto();
    TREVuBoleto(const TREVuBoleto&) = delete;
    TREVuBoleto& operator=(const TREVuBoleto&) = delete;
    // Frees the titles, the beneficiary, the selector and the replies; unlinks the print component.
    ~TREVuBoleto();

    std::string DirArqRemessa;   // folder of remittance files (a path of the settings)
    std::string DirArqRetorno;   // folder of return files
    TREVuLayoutRemessa LayoutRemessa = TREVuLayoutRemessa::c400;
    bool ImprimirMensagemPadrao = true;
    std::string NomeArqRemessa;  // file name of the next remittance; "" lets the layout choose
    std::string NomeArqRetorno;
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TDateTime DataCreditoLanc;
    bool LeCedenteRetorno = false;
    bool Homologacao = false;
    // Kept for the settings that carry it: every remittance is written in plain upper-case ASCII
    // whatever its value.
    bool RemoveAcentosArqRemessa = false;
    bool LerNossoNumeroCompleto = false;
    std::string PrefixArqRemessa;
    std::string KeySoftwareHouse;
    TConfiguracoes Configuracoes;
    // Called by the selector, with itself, after the bank changed.
    std::function<void(TREVuBanco&)> OnQuandoAlterarBanco;
    // The clock the remittance headers read; empty means the system clock (tests set a fixed one).
    std::function<TDateTime()> Relogio;

    // The current date and time by Relogio.
    TDateTime Agora() const { return Relogio ? Relogio() : Now(); }

    // The bank selector (owned).
    TREVuBanco& Banco() const noexcept { return *m_banco; }
    // The beneficiary (owned).
    TREVuCedente& Cedente() const noexcept { return *m_cedente; }
    // The titles (owned).
    TListadeBoletos& ListadeBoletos() noexcept { return m_listadeBoletos; }
    const TListadeBoletos& ListadeBoletos() const noexcept { return m_listadeBoletos; }
    // The replies of a web-service query (owned).
    TListaREVuBoletoRetornoWS& ListaConsultaRetornoWeb() noexcept { return m_listaConsultaRetornoWeb; }

    // Appends a new title to ListadeBoletos and returns it (owned by the list).
    TREVuTitulo& CriarTituloNaLista();

    // The linked print component, or nullptr.
    TREVuBoletoFCClass* REVuBoletoFC() const noexcept { return m_boletoFC; }
    // Links `fc` (nullptr unlinks) on both sides; a component `fc` was linked to loses it.
    void SetREVuBoletoFC(TREVuBoletoFCClass* fc);

    // The remittance occurrences with their generic descriptions (91, in ordinal order).
    TREVuOcorrenciasRemessa GetOcorrenciasRemessa() const { return ::GetOcorrenciasRemessa(); }
    // The return occurrences with their generic descriptions (254, in ordinal order).
    TREVuOcorrenciasRetorno GetOcorrenciasRetorno() const { return ::GetOcorrenciasRetorno(); }

    // Writes the remittance file of the titles for remittance number `NumeroRemessa` (header, one
    // detail per title in list order, trailer, by LayoutRemessa) and returns its full path: the
    // folder DirArqRemessa (created when missing; empty is the program's folder) with
    // NomeArqRemessa, or the layout's free name when none is set. Every record is plain ASCII in
    // upper case (RegistroRemessa), no byte-order mark, CR LF after every record.
    // The file is written only once the whole text is built. Throws EREVuBoleto for an empty
    // list ("Lista de Boletos está vazia"), missing mandatory data, a folder that cannot be made
    // ("Diretório inválido:"), a field that does not fit, or a record that is not exactly 400 or
    // 240 characters; throws EFCreateError when the file cannot be written.
    std::string GerarRemessa(int NumeroRemessa);
    // The same text written to `Stream` from its current position, in one write; returns the
    // file name the text belongs to. Bank 77 takes NumeroRemessa as NumeroArquivo and clears
    // NomeArqRemessa. Throws as GerarRemessa, leaving the stream untouched.
    std::string GerarRemessaStream(int NumeroRemessa, std::ostream& Stream);
    // Reads a return file (from `AStream` when given, else NomeArqRetorno as given or inside
    // DirArqRetorno) into new titles of ListadeBoletos. The text may be Windows-1252 or UTF-8
    // (with or without byte-order mark); its first line tells CNAB 240 from CNAB 400 and sets
    // LayoutRemessa. A file of another bank is refused unless LeCedenteRetorno, which switches
    // the selector to the file's bank. Throws EREVuBoleto with the failure ("NomeArqRetorno deve
    // ser informado.", "Arquivo não encontrado:", the empty-file and layout messages, "Arquivo de
    // retorno de banco diferente do Cedente", the layout's frame check (ConferirRetorno) and its
    // reader's checks, "Linha N: ..." for a damaged record); nothing of a refused file is kept:
    // the former titles, LayoutRemessa, NumeroArquivo, DataArquivo and DataCreditoLanc come back
    // (a bank switch already made stays). Blank lines after the last record are ignored.
    void LerRetorno(std::istream* AStream = nullptr);
    // The layout's checks, in this order: beneficiary name, account, account digit, agency,
    // agency digit. Throws EREVuBoleto with the first that fails.
    void ChecarDadosObrigatorios();
    // The collection type of bank number `NumeroBanco` (637 and 643 by the integer in `Carteira`).
    // Throws EREVuBoleto "Erro ao configurar o tipo de cobrança." + CR LF + "Número do Banco
    // inválido: N" for a number with no type, and EConvertError when 637 or 643 come with a
    // carteira that is not an integer.
    static TREVuTipoCobranca GetTipoCobranca(int NumeroBanco, const std::string& Carteira = "");
    // The due date of a barcode due-date factor: 0 for factor 0; with `AReset22Fev2025`
    // 2025-02-22 plus (factor - 1000) days, else 1997-10-07 plus the factor in days.
    static TDateTime CalcularVencimentoBoletoFatorParaData(uint32_t AFatorVencimento, bool AReset22Fev2025);
    // Appends to `AStringList` the standard instructions printed on `Titulo`'s boleto, one line
    // each, in this order: protest, negativação, rebate, the three discounts, interest, fine and
    // the last day of payment; a line is added for every field that is set, even when its text
    // comes out empty (a cancelled discount). Money reads "R$ 1.234,50" whatever the settings.
    // Does nothing when ImprimirMensagemPadrao is off. An interest value given with CodigoMora
    // "1" ("2" or "B") while CodigoMoraJuros is still cjIsento turns the title's CodigoMoraJuros
    // into cjValorDia (cjTaxaMensal), and that stays in the title.
    void AdicionarMensagensPadroes(TREVuTitulo& Titulo, TStringList& AStringList) const;

    // Sends the titles to the bank's web service (or, with operation tpConsulta and no titles,
    // runs one query into ListaConsultaRetornoWeb, which is cleared first) through a new engine
    // (REVuBoletoWS.h), freed afterwards. Returns the engine's result. Throws EREVuBoleto "Lista de
    // Boletos está vazia" for no titles outside tpConsulta, the mandatory-data failures, and any
    // failure of the engine as "Erro: " + message (or "Erro: " + CodRetorno + CR LF + Msg + CR LF
    // when the bank replied with a code or message).
    bool Enviar();
    bool EnviarBoleto() { return Enviar(); }
    // Clears `AToken` and asks a new engine for an authentication token and its expiry; returns
    // success. The engine's failures pass through unchanged.
    bool GerarTokenAutenticacao(std::string& AToken, TDateTime& AValidadeToken);

    // The selected layout's mandatory-data checks; each throws EREVuBoleto naming what is missing.
    void EhObrigatorioAgencia();
    void EhObrigatorioAgenciaDV();
    void EhObrigatorioConta();
    void EhObrigatorioContaDV();
    void EhObrigatorioNomeBeneficiario();
    void NaoPermiteFiltroWSNenhum();

private:
    TListadeBoletos m_listadeBoletos;
    TListaREVuBoletoRetornoWS m_listaConsultaRetornoWeb;
    std::unique_ptr<TREVuBanco> m_banco;
    std::unique_ptr<TREVuCedente> m_cedente;
    TREVuBoletoFCClass* m_boletoFC = nullptr;
};
