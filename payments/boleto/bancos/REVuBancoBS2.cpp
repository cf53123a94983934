// Banco BS2: identity, the nosso-número digit, free field and printed fields, the remittance file
// name, the CNAB 400 remittance (detail by layout version, carteira 41's type 2 record) and
// return, and the code tables.

#include "payments/boleto/bancos/REVuBancoBS2.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoBS2, cobBS2);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Data8(TDateTime data) { return DataOuZeros(data, "ddmmyyyy"); }

std::string Sequencia(const TStringList& remessa) {
    return CampoNumero(IntToStr(remessa.Count() + 1), 6, "Sequência do registro");
}

// The guarantor's kind at position 17: "0" without a document; a guarantor neither person nor
// company is told by the length of its document.
std::string TipoAvalista(const TREVuSacadoAvalista& a) {
    const std::string documento = LetrasEDigitosMaiusculos(a.CNPJCPF);
    if (documento.empty()) return "0";
    if (a.Pessoa == TREVuPessoa::pFisica) return "1";
    if (a.Pessoa == TREVuPessoa::pJuridica) return "2";
    return documento.size() == 11 ? "1" : "2";
}

}  // namespace

TREVuBancoBS2::TREVuBancoBS2(TREVuBanco& owner) : TREVuBancoCodigos400(owner) {
    m_digito = 6;
    m_nome = "Banco Bs2";
    m_numero = 218;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 8;
    m_tamanhoCarteira = 2;
    m_codigosMoraAceitos = "012";
    m_layoutVersaoArquivo = 1;
}

std::string TREVuBancoBS2::GetLocalPagamento() { return "Pagável em qualquer banco, mesmo após vencimento"; }

std::string TREVuBancoBS2::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const int resto = RestoModulo11(CampoNumero(ATitulo.NossoNumero(), 11, "Nosso Número"));
    if (resto <= 1) return m_layoutVersaoArquivo < 6 ? "1" : "0";
    return std::to_string(11 - resto);
}

std::string TREVuBancoBS2::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return CampoNumero(ATitulo.NossoNumero(), 11, "Nosso Número").substr(1) + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBS2::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    return "001" + CampoNumero(Cedente().CodigoCedente, 10, "Código do cedente") + MontarCampoNossoNumero(ATitulo) + "8";
}

std::string TREVuBancoBS2::MontarCampoCodigoCedente(TREVuTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TREVuBancoBS2::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    return NomeArquivoRemessaLivre(pasta + "BS2_REM_" + FormatDateTime("ddmmyyyy", boleto.Agora()) + "_", 2, ".rem", 0);
}

std::string TREVuBancoBS2::DefineEspecieDocRemessa(const std::string& EspecieDoc) {
    const std::string especie = UpperCase(Trim(EspecieDoc));
    if (especie == "DM") return "0";
    if (especie == "DS") return "6";
    return "9";
}

std::string TREVuBancoBS2::DefineEspecieDocRetorno(const std::string& Codigo) {
    switch (StrToIntDef(Trim(Codigo), Trim(Codigo).empty() ? 0 : -1)) {
    case 0: return "DM";
    case 1: return "DS";
    default: return "OUT";
    }
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoBS2::CodOcorrenciaToTipo(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRetornoRegistroConfirmado;
    case 3: return Oc::toRetornoRegistroRecusado;
    case 6: return Oc::toRetornoLiquidado;
    case 9: return Oc::toRetornoBaixaManualConfirmada;
    case 10: return Oc::toRetornoBaixaAutomatica;
    case 99: return Oc::toRetornoInstrucaoRejeitada;
    default: return Oc::toTipoOcorrenciaNenhum;
    }
}

std::string TREVuBancoBS2::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    if (TipoOcorrencia == Oc::toRetornoBaixaSimples) return "09";
    return TREVuBancoCodigos400::TipoOcorrenciaToCod(TipoOcorrencia);
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoBS2::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) + CampoTexto(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14) +
                 Brancos(6) + CampoTexto(c.Nome, 30) + "218" + CampoTexto("BS2", 15) +
                 FormatDateTime("ddmmyyyy", Boleto().Agora()) + Zeros(9) + Zeros(8) +
                 CampoNumero(m_densidadeGravacao, 3, "Densidade de gravação") + Brancos(164) +
                 CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") + Brancos(100) +
                 CampoNumero(IntToStr(NumeroRemessa), 5, "Número da remessa") + "000001");
}

void TREVuBancoBS2::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    const Oc ocorrencia = t.OcorrenciaOriginal().Tipo;
    // The bank takes registrations and write-offs only; any other instruction would go as a
    // registration.
    if (ocorrencia != Oc::toRemessaRegistrar && ocorrencia != Oc::toRemessaBaixar) codigos400::RecusarInstrucao(t);
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const bool versao2 = m_layoutVersaoArquivo > 1;
    const bool fixa = t.MultaValorFixo;
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    // A fixed fine has no percentage: the long percentage of version 1 is zeros then.
    const std::string percentualLongo = versao2 ? Brancos(11)
                                        : fixa  ? Zeros(11)
                                                : CampoDecimal(t.PercentualMulta, 11, "Percentual de multa");

    const std::string registro =
        "1" + Zeros(10) + Brancos(5) + TipoAvalista(a) +
        CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do sacador avalista") + Brancos(3) +
        CampoTexto(t.SeuNumero, 25) + MontarCampoNossoNumero(t) +
        CampoNumero(c.CodigoCedente, 10, "Código do cedente") + Brancos(10) + (fixa ? "1" : "2") +
        (fixa ? CampoDecimal(t.PercentualMulta, 12, "Valor da multa") : Zeros(12)) +
        (fixa ? Zeros(4) : CampoDecimal(t.PercentualMulta, 4, "Percentual de multa")) +
        CampoNumero(Trim(t.Carteira()), 2, "Carteira") + (ocorrencia == Oc::toRemessaBaixar ? "09" : "01") +
        CampoTexto(t.NumeroDocumento, 10) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Brancos(5) +
        (versao2 ? (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "N" : "M") : "0") +
        DefineEspecieDocRemessa(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        Data8(t.DataDocumento) + Brancos(2) + "0" + CampoDecimal(t.ValorMoraJuros, 12, "Juros de mora") +
        (t.ValorDesconto > Currency() ? Data8(t.DataDesconto) : Zeros(8)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + percentualLongo +
        (versao2 ? CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") : Data8(t.DataLimitePagto) + Zeros(5)) +
        tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
        CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro, 40) + CampoTexto(s.Bairro, 12) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.NomeSacado, 40) + "00" + "0" + Sequencia(aRemessa);
    std::string registro2;
    if (Trim(t.Carteira()) == "41") {
        const std::string chave = t.ListaDadosNFe().Count() > 0 ? Trim(t.ListaDadosNFe().Objects(0).ChaveNFe) : "";
        registro2 = "2" + CampoTexto(s.Email, 120) + Brancos(229) + CampoNumero(chave, 44, "Chave da NF-e") +
                    CampoNumero(IntToStr(aRemessa.Count() + 2), 6, "Sequência do registro");
    }
    aRemessa.Add(registro);
    if (!registro2.empty()) aRemessa.Add(registro2);
}

std::string TREVuBancoBS2::GerarRegistroHeader240(int) { throw Exception("Não permitido para o layout deste banco."); }

void TREVuBancoBS2::LerRetorno240(TStringList&) { throw Exception("Não permitido para o layout deste banco."); }

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoBS2::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    boleto.DataArquivo = header.Data8(95, "data do arquivo");

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SetCarteira(r.Campo(108, 2));
        // The field holds what the remittance wrote: the last ten digits of the number and its
        // check digit. Read whole, those eleven would make another number.
        if (boleto.LerNossoNumeroCompleto) t.SetNossoNumeroRetorno(r.Campo(60, 11), true);
        else t.SetNossoNumero(r.Campo(60, 10));
        if (campos::NumeroDe(r.Campo(81, 8)) != 0) t.DataCredito = r.Data8(81, "data do crédito");
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(110, 2))));
        t.DataOcorrencia = r.Data8(112, "data da ocorrência");
        t.SeuNumero = Trim(r.Campo(120, 10));
        t.NumeroDocumento = t.SeuNumero;
        if (campos::NumeroDe(r.Campo(146, 8)) != 0) t.SetVencimento(r.Data8(146, "vencimento"));
        t.SetValorDocumento(r.Valor(154, 13, "valor do título"));
        t.EspecieDoc = DefineEspecieDocRetorno(r.Campo(175, 1));
        t.ValorRecebido = r.Valor(253, 13, "valor recebido");
    });
}
