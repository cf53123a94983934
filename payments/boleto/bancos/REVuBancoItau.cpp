// Itaú's identity, nosso número, barcode free field, printed fields, CNAB 400 and CNAB 240
// remittance records and the CNAB 400 return reader. The occurrence, motive and settlement tables
// are in REVuBancoItauCodigos.cpp.

#include "payments/boleto/bancos/REVuBancoItau.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoItau, cobItau);

namespace {

using campos::DataDefinida;
using campos::Brancos;
using campos::Campo;
using campos::TRegistroRetorno;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::Zeros;


using campos::DiasEntre;

// One character: the first of `texto`, or `vazio` when it is empty.
std::string UmCaractere(const std::string& texto, char vazio) {
    const std::string limpo = TextoRemessa(texto);
    return limpo.empty() ? std::string(1, vazio) : Copy(limpo, 1, 1);
}

// A text such as a carteira filled with blanks on the left; a longer one is refused.
std::string CampoTextoEsquerda(const std::string& texto, int largura, std::string_view campo) {
    const std::string limpo = TextoRemessa(texto);
    if (Length(limpo) > largura)
        throw EREVuBoleto(std::string(campo) + " não cabe em " + std::to_string(largura) + " posições: \"" + limpo + "\"");
    return PadLeft(limpo, largura, ' ');
}

// A rate or amount given as a double, times 100 and rounded, as a zero-filled field.
std::string CampoCentesimos(double valor, int largura, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), largura, campo);
}

std::string Endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento) {
    return logradouro + " " + numero + " " + complemento;
}

std::string Data6(TDateTime data) { return FormatDateTime("ddmmyy", data); }
std::string Data8(TDateTime data) { return FormatDateTime("ddmmyyyy", data); }

bool CarteiraCobrancaDireta(const std::string& carteira) {
    static const char* const kCarteiras[] = {"102", "103", "107", "172", "173", "196"};
    const std::string c = Trim(carteira);
    for (const char* k : kCarteiras)
        if (c == k) return true;
    return false;
}

}  // namespace

TREVuBancoItau::TREVuBancoItau(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 341;
    m_digito = 7;
    m_nome = "BANCO ITAU SA";
    m_tamanhoMaximoNossoNum = 8;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 5;
    m_tamanhoCarteira = 3;
    m_tamanhoNumeroDocumento = 10;
    m_layoutVersaoArquivo = 40;
    m_layoutVersaoLote = 30;
    m_densidadeGravacao = "0";
    m_moduloMultiplicadorInicial = 1;
    m_moduloMultiplicadorFinal = 2;
    m_moduloMultiplicadorAtual = 2;
    m_codigosMoraAceitos = "123590919305";
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
}

// --- Nosso número, barcode and printed fields ------------------------------------------------------

std::string TREVuBancoItau::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    static const char* const kCarteirasSemConta[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                                     "112", "212", "166", "113", "126", "131", "145", "150", "168"};
    const std::string numero = Copy(PadLeft(ATitulo.NossoNumero(), m_tamanhoMaximoNossoNum, '0'), 1, m_tamanhoMaximoNossoNum);
    Modulo().FormulaDigito = TREVuCalcDigFormula::frModulo10;
    for (const char* c : kCarteirasSemConta)
        if (ATitulo.Carteira() == c) return ATitulo.Carteira() + numero;
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + cedente.Conta() + ATitulo.Carteira() + numero;
}

std::string TREVuBancoItau::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    return ATitulo.Carteira() + PadLeft(ATitulo.NossoNumero(), 8, '0') + CalcularDigitoVerificador(ATitulo) +
           OnlyNumber(cedente.Agencia() + cedente.Conta() + cedente.ContaDigito) + "000";
}

std::string TREVuBancoItau::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    std::string texto = ATitulo.Carteira() + PadLeft(ATitulo.NossoNumero(), m_tamanhoMaximoNossoNum, '0');
    texto = Copy(texto, 1, 3) + "/" + Copy(texto, 4);
    if (Length(texto) > 12) texto = Copy(texto, 1, 12) + "-" + Copy(texto, 13);
    else texto += "-";
    return texto + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoItau::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + "/" + cedente.Conta() + "-" + cedente.ContaDigito;
}

// --- Field helpers -------------------------------------------------------------------------------

std::string TREVuBancoItau::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    struct TCodigo {
        const char* especie;
        const char* codigo;
    };
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        static const TCodigo k240[] = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"},  {"ME", "04"},  {"RC", "05"},
                                       {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"},  {"LC", "09"},  {"ND", "13"},
                                       {"DD", "15"}, {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}};
        const std::string especie = UpperCase(ATitulo.EspecieDoc);
        for (const auto& c : k240)
            if (especie == c.especie) return c.codigo;
        return "99";
    }
    static const TCodigo k400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                   {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                   {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    const std::string especie = Trim(ATitulo.EspecieDoc);
    for (const auto& c : k400)
        if (especie == c.especie) return c.codigo;
    return "99";
}

std::string TREVuBancoItau::DefineTipoSacado(TREVuTitulo& ATitulo) {
    switch (ATitulo.Sacado().Pessoa) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    default: return "9";
    }
}

void TREVuBancoItau::DefineDataProtestoNegativacao(TREVuTitulo& ATitulo) {
    const std::string codigo = DefineCodigoProtesto(ATitulo);
    if (codigo == "7") {
        DataProtestoNegativacao = ATitulo.DataNegativacao();
        DiasProtestoNegativacao = IntToStr(ATitulo.DiasDeNegativacao());
    } else if (codigo == "0" && DataDefinida(ATitulo.DataLimitePagto)) {
        DataProtestoNegativacao = ATitulo.DataLimitePagto;
        DiasProtestoNegativacao = std::to_string(std::llabs(DiasEntre(ATitulo.Vencimento(), ATitulo.DataLimitePagto)));
    } else if (codigo == "3" || codigo == "8") {
        DataProtestoNegativacao = TDateTime();
        DiasProtestoNegativacao = "0";
    } else {
        DataProtestoNegativacao = ATitulo.DataProtesto();
        DiasProtestoNegativacao = IntToStr(ATitulo.DiasDeProtesto());
    }
}

std::string TREVuBancoItau::CampoDiasProtesto(TREVuTitulo& ATitulo) {
    if (DataDefinida(DataProtestoNegativacao) && DataProtestoNegativacao.Value() > ATitulo.Vencimento().Value())
        return CampoNumero(DiasProtestoNegativacao, 2, "Dias de protesto");
    return "00";
}

std::string TREVuBancoItau::DefineInstrucaoProtestoCNAB400(TREVuTitulo& ATitulo) {
    const double vencimento = ATitulo.Vencimento().Value();
    std::string instrucao;
    if (DataDefinida(ATitulo.DataProtesto()) && ATitulo.DataProtesto().Value() > vencimento)
        instrucao = ATitulo.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis ? "82" : "81";
    else if (DataDefinida(ATitulo.DataNegativacao()) && ATitulo.DataNegativacao().Value() > vencimento)
        instrucao = "66";
    if (!instrucao.empty() && PadLeft(Trim(ATitulo.Instrucao1), 2, '0') == "00") ATitulo.Instrucao1 = instrucao;
    return instrucao;
}

std::string TREVuBancoItau::DefineCodigoInscricao(TREVuTitulo& ATitulo) {
    const std::string avalista = LetrasEDigitosMaiusculos(ATitulo.Sacado().SacadoAvalista.CNPJCPF);
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c400 && !avalista.empty())
        return avalista.size() == 11 ? "3" : avalista.size() == 14 ? "4" : "9";
    switch (Cedente().TipoInscricao) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    default: return "9";
    }
}

std::string TREVuBancoItau::CodEspecieToEspecieDoc(int CodEspecie) {
    switch (CodEspecie) {
    case 0: return "99";
    case 1: return "DM";
    case 2: return "NP";
    case 3: return "NS";
    case 4: return "ME";
    case 5: return "RC";
    case 6: return "CT";
    case 7: return "CS";
    case 8: return "DS";
    case 9: return "LC";
    case 13: return "ND";
    case 15: return "DD";
    case 16: return "EC";
    case 17: return "PS";
    default: return "DV";
    }
}

// --- Return slots and checks ---------------------------------------------------------------------

std::string TREVuBancoItau::DefineNossoNumeroRetorno(const std::string& ALinha) {
    m_tamanhoMaximoNossoNum = Boleto().LerNossoNumeroCompleto ? 9 : 8;
    return Campo(ALinha, DefinePosicaoNossoNumeroRetorno(), m_tamanhoMaximoNossoNum);
}

int TREVuBancoItau::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 41 : 86;
}

int TREVuBancoItau::DefinePosicaoCarteiraRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 38 : 83;
}

std::string TREVuBancoItau::DefineCampoConvenio(int) { return Brancos(20); }
std::string TREVuBancoItau::DefineCampoDigitoAgencia() { return " "; }
std::string TREVuBancoItau::DefineCampoDigitoConta() { return " "; }
std::string TREVuBancoItau::DefineCampoDigitoAgenciaConta() { return UmCaractere(Cedente().ContaDigito, '0'); }
std::string TREVuBancoItau::DefineCampoReservadoHeader() { return Brancos(54) + "000" + Brancos(12); }

void TREVuBancoItau::EhObrigatorioAgenciaDV() {}
void TREVuBancoItau::NaoPermiteFiltroWSNenhum() {}

// --- CNAB 400 remittance -------------------------------------------------------------------------

void TREVuBancoItau::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const std::string linha = "01REMESSA01" + PadRight("COBRANCA", 15, ' ') +
                              CampoNumero(OnlyNumber(cedente.Agencia()), 4, "Agência") + "00" +
                              CampoNumero(cedente.Conta(), 5, "Conta") + UmCaractere(cedente.ContaDigito, '0') +
                              Brancos(8) + CampoTexto(cedente.Nome, 30) + "341" + CampoTexto(m_nome, 15) +
                              Data6(Boleto().Agora()) + Brancos(294) + "000001";
    aRemessa.Add(AnsiUpperCase(linha));
}

std::string TREVuBancoItau::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    if (ATitulo.Mensagem.Count() == 0) return {};
    std::string linha = "62";
    for (int k = 0; k < 5; ++k)
        linha += k < ATitulo.Mensagem.Count() ? CampoTexto(ATitulo.Mensagem[k], 69) : Brancos(69);
    return linha + Brancos(47) + CampoNumero(IntToStr(ARegistro + 1), 6, "Sequência do registro");
}

void TREVuBancoItau::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;

    const std::string ocorrencia = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string aceite = DefineAceite(ATitulo);
    const std::string especie = DefineEspecieDoc(ATitulo);
    const std::string dataMora = DefineDataMoraJuros(ATitulo, "ddmmyy");
    const std::string dataDesconto = DefineDataDesconto(ATitulo, "ddmmyy");
    const std::string codigoInscricao = DefineCodigoInscricao(ATitulo);
    const std::string numeroInscricao =
        codigoInscricao == "3" || codigoInscricao == "4" ? avalista.CNPJCPF : cedente.CNPJCPF();
    const std::string tipoSacado = DefineTipoSacado(ATitulo);
    const std::string tipoAvalista = DefineTipoSacadoAvalista(ATitulo);
    DefineInstrucaoProtestoCNAB400(ATitulo);
    DefineDataProtestoNegativacao(ATitulo);
    const std::string diasProtesto = CampoDiasProtesto(ATitulo);
    std::string mensagem;
    for (int k = 0; k < ATitulo.Mensagem.Count(); ++k) mensagem += Trim(ATitulo.Mensagem[k]) + " ";
    mensagem = Trim(TextoRemessa(mensagem));

    const std::string agencia = CampoNumero(OnlyNumber(cedente.Agencia()), 4, "Agência");
    const std::string conta = CampoNumero(OnlyNumber(cedente.Conta()), 5, "Conta");
    const std::string contaDigito = PadRight(Copy(TextoRemessa(cedente.ContaDigito), 1, 1), 1, ' ');
    const std::string carteira = CampoTextoEsquerda(ATitulo.Carteira(), 3, "Carteira");
    const std::string nossoNumero = CampoNumero(ATitulo.NossoNumero(), 8, "Nosso número");
    const std::string enderecoSacado =
        CampoTexto(Endereco(sacado.Logradouro, sacado.Numero, sacado.Complemento), 40);
    const auto sequencia = [&] { return CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"); };
    const auto adicionar = [&](const std::string& registro) { aRemessa.Add(AnsiUpperCase(registro)); };

    if (CarteiraCobrancaDireta(ATitulo.Carteira())) {
        const std::string nossoNumeroImpresso = MontarCampoNossoNumero(ATitulo);
        adicionar("61" + agencia + "00" + conta + contaDigito + carteira + nossoNumero +
                  RightStr(nossoNumeroImpresso, 1) + "0" + PadRight("R$", 4, ' ') +
                  CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + CampoTexto(ATitulo.SeuNumero, 10) +
                  Data6(ATitulo.Vencimento()) + CampoNumero(especie, 2, "Espécie") + aceite +
                  Data6(ATitulo.DataDocumento) + CampoNumero(tipoSacado, 2, "Tipo do pagador") +
                  CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                  CampoTexto(sacado.NomeSacado, 30) + Brancos(9) + enderecoSacado + CampoTexto(sacado.Bairro, 12) +
                  CampoNumero(OnlyNumber(sacado.CEP), 8, "CEP do pagador") + CampoTexto(sacado.Cidade, 15) +
                  CampoTexto(sacado.UF, 2) + CampoTexto(avalista.NomeAvalista, 30) + Brancos(4) +
                  CampoTexto(RemoverAcentosRemessa(ATitulo.LocalPagamento), 55) + Brancos(55) + "01" +
                  PadRight(Copy(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 1, 15), 15, '0') + Brancos(31) + sequencia());
        const std::string mensagem62 = MontaInstrucoesCNAB400(ATitulo, aRemessa.Count());
        if (!mensagem62.empty()) adicionar(mensagem62);
        return;
    }

    const bool instrucao94 = ATitulo.Instrucao1 == "94" || ATitulo.Instrucao2 == "94";
    const bool instrucao93 = ATitulo.Instrucao1 == "93" || ATitulo.Instrucao2 == "93";
    std::string campoAvalista;
    if (instrucao94) campoAvalista = CampoTexto(Copy(mensagem, 1, 30), 40);
    else if (instrucao93) campoAvalista = CampoTexto(Copy(mensagem, 1, 30), 30) + Brancos(4) + dataMora;
    else campoAvalista = CampoTexto(avalista.NomeAvalista, 30) + Brancos(4) + dataMora;

    adicionar("1" + CampoNumero(codigoInscricao, 2, "Código de inscrição") +
              CampoNumero(LetrasEDigitosMaiusculos(numeroInscricao), 14, "Número de inscrição") + agencia + "00" + conta +
              contaDigito + Brancos(4) + "0000" + CampoTexto(ATitulo.SeuNumero, 25) + nossoNumero + Zeros(13) +
              carteira + Brancos(21) + "I" + ocorrencia + CampoTexto(ATitulo.NumeroDocumento, 10) +
              Data6(ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + "341" +
              "00000" + CampoNumero(especie, 2, "Espécie") + aceite + Data6(ATitulo.DataDocumento) +
              CampoNumero(Trim(ATitulo.Instrucao1), 2, "Instrução 1") +
              CampoNumero(Trim(ATitulo.Instrucao2), 2, "Instrução 2") + FormatarValorMoraJuros(13, ATitulo) +
              dataDesconto + CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") +
              CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") +
              CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") +
              CampoNumero(tipoSacado, 2, "Tipo do pagador") +
              CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 14, "CNPJ/CPF do pagador") +
              CampoTexto(sacado.NomeSacado, 30) + Brancos(10) + enderecoSacado + CampoTexto(sacado.Bairro, 12) +
              CampoNumero(OnlyNumber(sacado.CEP), 8, "CEP do pagador") + CampoTexto(sacado.Cidade, 15) +
              CampoTexto(sacado.UF, 2) + campoAvalista + diasProtesto + " " + sequencia());

    if (ATitulo.PercentualMulta > 0)
        adicionar("2" + std::string(ATitulo.MultaValorFixo ? "1" : "2") +
                  (DataDefinida(ATitulo.DataMulta) ? Data8(ATitulo.DataMulta) : Zeros(8)) +
                  CampoCentesimos(ATitulo.PercentualMulta, 13, "Multa") + Brancos(371) + sequencia());

    if (!cedente.PIX().Chave.empty()) {
        const std::string txId = ATitulo.QrCode().txId;
        adicionar("3" + CampoTexto(txId.empty() ? cedente.PIX().Chave : std::string(), 77) + CampoTexto(txId, 64) +
                  Brancos(252) + sequencia());
    }

    if (!sacado.Email.empty() || !avalista.CNPJCPF.empty()) {
        const auto desconto = [](TDateTime data, Currency valor, const char* campo) {
            if (valor > Currency()) return Data6(data) + CampoValor(valor, 13, campo);
            return Brancos(6 + 13);
        };
        adicionar("5" + CampoTexto(sacado.Email, 120) + CampoNumero(tipoAvalista, 2, "Tipo do avalista") +
                  CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 14, "CNPJ/CPF do avalista") +
                  CampoTexto(Endereco(avalista.Logradouro, avalista.Numero, avalista.Complemento), 40) +
                  CampoTexto(avalista.Bairro, 12) + CampoNumero(OnlyNumber(avalista.CEP), 8, "CEP do avalista") +
                  CampoTexto(avalista.Cidade, 15) + CampoTexto(avalista.UF, 2) + Brancos(139) +
                  desconto(ATitulo.Emissao().DataDesconto2, ATitulo.Emissao().ValorDesconto2, "Valor do desconto 2") +
                  desconto(ATitulo.Emissao().DataDesconto3, ATitulo.Emissao().ValorDesconto3, "Valor do desconto 3") +
                  Brancos(3) + sequencia());
    }
}

// --- CNAB 240 remittance -------------------------------------------------------------------------

std::string TREVuBancoItau::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;

    ++QtdRegsCobranca;
    ++QtdRegsLote;
    TipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string especie = DefineEspecieDoc(ATitulo);
    const std::string aceite = DefineAceite(ATitulo);
    const std::string codigoProtesto = DefineCodigoProtesto(ATitulo);
    DefineDataProtestoNegativacao(ATitulo);
    const std::string dataMora = DefineDataMoraJuros(ATitulo, "ddmmyyyy");
    const std::string dataDesconto = DefineDataDesconto(ATitulo, "ddmmyyyy");
    const std::string tipoSacado = DefineTipoSacado(ATitulo);
    const std::string tipoAvalista = DefineTipoSacadoAvalista(ATitulo);
    VlrRegsCobranca += ATitulo.ValorDocumento();

    const auto inicio = [&](const char* segmento) {
        return "34100013" + CampoNumero(IntToStr(QtdRegsLote), 5, "Número do segmento") + segmento + " " +
               TipoOcorrenciaRemessa;
    };
    const bool baixa = DataDefinida(ATitulo.DataBaixa) && ATitulo.DataBaixa.Value() > ATitulo.Vencimento().Value();

    const std::string p =
        inicio("P") + "0" + CampoNumero(OnlyNumber(cedente.Agencia()), 4, "Agência") + " " + "0000000" +
        CampoNumero(OnlyNumber(cedente.Conta()), 5, "Conta") + " " +
        PadRight(Copy(TextoRemessa(cedente.ContaDigito), 1, 1), 1, ' ') +
        CampoTextoEsquerda(ATitulo.Carteira(), 3, "Carteira") + CampoNumero(ATitulo.NossoNumero(), 8, "Nosso número") +
        CalcularDigitoVerificador(ATitulo) + Brancos(8) + "00000" + CampoTexto(ATitulo.NumeroDocumento, 10) +
        Brancos(5) + Data8(ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") +
        "00000" + "0" + PadRight(especie, 2, ' ') + aceite + Data8(ATitulo.DataDocumento) + "0" + dataMora +
        FormatarValorMoraJuros(15, ATitulo) + "0" + dataDesconto +
        CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") + CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") +
        CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(ATitulo.SeuNumero, 25) +
        codigoProtesto + CampoDiasProtesto(ATitulo) + (baixa ? "1" : "0") +
        (baixa ? CampoNumero(std::to_string(DiasEntre(ATitulo.Vencimento(), ATitulo.DataBaixa)), 2, "Dias para baixa")
               : "00") +
        Zeros(13) + " ";

    ++QtdRegsLote;
    const std::string q = inicio("Q") + tipoSacado +
                          CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                          CampoTexto(sacado.NomeSacado, 30) + Brancos(10) +
                          CampoTexto(Endereco(sacado.Logradouro, sacado.Numero, sacado.Complemento), 40) +
                          CampoTexto(sacado.Bairro, 15) + CampoNumero(OnlyNumber(sacado.CEP), 8, "CEP do pagador") +
                          CampoTexto(sacado.Cidade, 15) + CampoTexto(sacado.UF, 2) + tipoAvalista +
                          CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 15, "CNPJ/CPF do avalista") +
                          CampoTexto(avalista.NomeAvalista, 30) + Brancos(10) + "000" + Brancos(28);

    std::string registros = AnsiUpperCase(p) + "\r\n" + AnsiUpperCase(q);
    const bool ocorrenciaR =
        TipoOcorrenciaRemessa == "01" || TipoOcorrenciaRemessa == "49" || TipoOcorrenciaRemessa == "31";
    const bool multa = ATitulo.PercentualMulta > 0;
    if (ocorrenciaR &&
        (ATitulo.Emissao().ValorDesconto2 > Currency() || ATitulo.Emissao().ValorDesconto3 > Currency() || multa)) {
        ++QtdRegsLote;
        const auto desconto = [](TDateTime data, Currency valor, const char* campo) {
            return (valor > Currency() ? Data8(data) : Zeros(8)) + CampoValor(valor, 15, campo);
        };
        const std::string r =
            inicio("R") + "0" +
            desconto(ATitulo.Emissao().DataDesconto2, ATitulo.Emissao().ValorDesconto2, "Valor do desconto 2") + "0" +
            desconto(ATitulo.Emissao().DataDesconto3, ATitulo.Emissao().ValorDesconto3, "Valor do desconto 3") +
            (multa ? (ATitulo.MultaValorFixo ? "1" : "2") : "0") +
            (multa && DataDefinida(ATitulo.DataMulta) ? Data8(ATitulo.DataMulta) : Zeros(8)) +
            (multa ? CampoCentesimos(ATitulo.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(10) + Brancos(40) +
            Brancos(60) + Zeros(8) + Zeros(8) + " " + Zeros(12) + Brancos(2) + "0" + Brancos(9);
        registros += "\r\n" + AnsiUpperCase(r);
    }
    return registros;
}

std::string TREVuBancoItau::GerarRegistroTrailler240(TStringList& aRemessa) {
    std::string trailer = TREVuBancoClass::GerarRegistroTrailler240(aRemessa);
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    return trailer;
}

// --- CNAB 400 return -----------------------------------------------------------------------------

void TREVuBancoItau::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(Campo(header, 77, 3));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    const TDateTime dataCredito = header.Data6(114, "data do crédito");
    const int numeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    // The header alone, or with its trailer, is a file without movement.
    if (ARetorno.Count() < 3) {
        boleto.NumeroArquivo = numeroArquivo;
        boleto.DataArquivo = dataArquivo;
        boleto.DataCreditoLanc = dataCredito;
        boleto.ListadeBoletos().Clear();
        return;
    }
    const std::string& primeiro = ARetorno[1];

    const std::string nome = Trim(Campo(header, 47, 30));
    const std::string agencia = Trim(Campo(header, 27, 4));
    const std::string conta = Trim(Campo(header, 33, 5));
    const std::string contaDigito = Campo(header, 38, 1);
    const int tipoInscricao = static_cast<int>(NumeroDe(Campo(primeiro, 2, 2)));
    const std::string documento = tipoInscricao == 1 ? Campo(primeiro, 7, 11) : Campo(primeiro, 4, 14);

    ValidarDadosRetorno(agencia, conta, documento, false);

    // The document first: the beneficiary refuses an invalid one, and then keeps all its data.
    const TREVuPessoa tipoAnterior = cedente.TipoInscricao;
    cedente.TipoInscricao = tipoInscricao == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    try {
        cedente.SetCNPJCPF(documento);
    } catch (const EREVuBoleto& e) {
        cedente.TipoInscricao = tipoAnterior;
        throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
    }
    boleto.NumeroArquivo = numeroArquivo;
    boleto.DataArquivo = dataArquivo;
    boleto.DataCreditoLanc = dataCredito;
    cedente.Nome = nome;
    cedente.SetAgencia(agencia);
    cedente.SetConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.AgenciaDigito = "0";

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        if (StartsStr("3", linha.Texto())) {
            if (titulo) titulo->QrCode().emv = Trim(Campo(linha, 2, 390));
            continue;
        }
        if (!StartsStr("1", linha.Texto())) continue;
        titulo = &boleto.CriarTituloNaLista();
        TREVuTitulo& t = *titulo;
        t.SeuNumero = Campo(linha, 38, 25);
        t.NumeroDocumento = Campo(linha, 117, 10);
        t.SetCarteira(Campo(linha, 83, 3));
        t.OcorrenciaOriginal().Tipo =
            CodOcorrenciaToTipo(static_cast<int>(linha.Numero(109, 2, "código de ocorrência")));
        t.Sacado().NomeSacado = Campo(linha, 325, 30);

        const TREVuTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo;
        const auto motivo = [&](int inicio, int n) {
            const std::string codigo = Campo(linha, inicio, n);
            const int valor = static_cast<int>(NumeroDe(codigo));
            if (valor == 0) return;
            t.MotivoRejeicaoComando.Add(codigo);
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, valor));
        };
        if (tipo == TREVuTipoOcorrencia::toRetornoAlegacaoDoSacado ||
            tipo == TREVuTipoOcorrencia::toRetornoInstrucaoCancelada ||
            tipo == TREVuTipoOcorrencia::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente)
            motivo(302, 4);
        else
            for (int inicio = 378; inicio <= 384; inicio += 2) motivo(inicio, 2);

        t.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        t.EspecieDoc = CodEspecieToEspecieDoc(static_cast<int>(NumeroDe(Campo(linha, 174, 2))));
        t.SetVencimento(linha.Data6(147, "vencimento"));
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(linha, t);
        t.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(linha));
        t.ValorDespesaCobranca = linha.Valor(176, 13, "tarifa");
        t.CodigoLiquidacao = Campo(linha, 393, 2);
        t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
        t.Liquidacao.Banco = StrToIntDef(Campo(linha, 166, 3), -1);
        t.Liquidacao.Agencia = Campo(linha, 169, 4);
        t.Liquidacao.Origem.clear();
        const TDateTime credito = linha.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        if (DataDefinida(t.DataOcorrencia)) t.DataBaixa = t.DataOcorrencia;
    }
}
