// Sulcredi: identity, the nosso-número digit, barcode and printed fields, the code tables, the
// CNAB 240 remittance (segments P, Q and R) and return (segments T and U).

#include "payments/boleto/bancos/REVuBancoSulcredi.h"

#include "payments/boleto/bancos/REVuBancoBic.h"
#include "payments/boleto/bancos/REVuBancoRetorno240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoSulcredi, cobBancoSulcredi);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

struct TMovimento {
    Oc tipo;
    const char* codigo;
};

const TMovimento kMovimentos[] = {
    {Oc::toRemessaBaixar, "02"},
    {Oc::toRemessaProtestoFinsFalimentares, "03"},
    {Oc::toRemessaConcederAbatimento, "04"},
    {Oc::toRemessaCancelarAbatimento, "05"},
    {Oc::toRemessaAlterarVencimento, "06"},
    {Oc::toRemessaConcederDesconto, "07"},
    {Oc::toRemessaCancelarDesconto, "08"},
    {Oc::toRemessaProtestar, "09"},
    {Oc::toRemessaSustarProtestoBaixarTitulo, "10"},
    {Oc::toRemessaSustarProtestoManterCarteira, "11"},
    {Oc::toRemessaAlterarJurosMora, "12"},
    {Oc::toRemessaDispensarJuros, "13"},
    {Oc::toRemessaAlterarMulta, "14"},
    {Oc::toRemessaDispensarMulta, "15"},
    {Oc::toRemessaAlterarDesconto, "16"},
    {Oc::toRemessaNaoConcederDesconto, "17"},
    {Oc::toRemessaAlterarValorAbatimento, "18"},
    {Oc::toRemessaAlterarPrazoLimiteRecebimento, "19"},
    {Oc::toRemessaDispensarPrazoLimiteRecebimento, "20"},
    {Oc::toRemessaAlterarNumeroTituloBeneficiario, "21"},
    {Oc::toRemessaAlterarNumeroControle, "22"},
    {Oc::toRemessaAlterarDadosPagador, "23"},
    {Oc::toRemessaAlterarDadosSacadorAvalista, "24"},
    {Oc::toRemessaRecusaAlegacaoPagador, "30"},
    {Oc::toRemessaAlterarOutrosDados, "31"},
    {Oc::toRemessaAlterarDadosRateioCredito, "33"},
    {Oc::toRemessaPedidoCancelamentoDadosRateioCredito, "34"},
    {Oc::toRemessaPedidoDesagendamentoDebietoAutom, "35"},
    {Oc::toRemessaAlterarProtestoDevolucao, "40"},
    {Oc::toRemessaAlterarEspecieTitulo, "42"},
    {Oc::toRemessaTransferenciaCarteira, "43"},
    {Oc::toRemessaAlterarContratoCobran, "44"},
    {Oc::toRemessaNegativacaoSemProtesto, "45"},
    {Oc::toRemessaBaixaTituloNegativadoSemProtesto, "46"},
    {Oc::toRemessaAlterarValorTitulo, "47"},
    {Oc::toRemessaAlterarValorMinimo, "48"},
    {Oc::toRemessaAlterarValorMaximo, "49"},
    {Oc::toRemessaHibrido, "61"},
};

// The 7-digit agreement the nosso número stands behind.
std::string Convenio7(const TREVuCedente& c) { return CampoNumero(Trim(c.Convenio), 7, "Convênio"); }

std::string NossoNumero11(TREVuTitulo& t) { return CampoNumero(t.NossoNumero(), 11, "Nosso Número"); }

// The agreement right-aligned in 20 positions, as the headers carry it. Throws EREVuBoleto when
// it is longer: cut, it would name another agreement.
std::string ConvenioHeader(const TREVuCedente& c) {
    const std::string convenio = TextoRemessa(c.Convenio);
    if (Length(convenio) > 20) throw EREVuBoleto("Convênio não cabe em 20 posições: \"" + convenio + "\"");
    return PadLeft(convenio, 20, ' ');
}

// Agency 9(5), a blank, account 9(12), its digit and the agency-account digit: the account block
// of the headers (the segment P puts the account's digit as a digit too).
std::string ContaCedente(const TREVuCedente& c) {
    return CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + " " + CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") +
           CampoDigito(c.ContaDigito, "Dígito da conta") + CampoTexto(c.DigitoVerificadorAgenciaConta, 1);
}

}  // namespace

TREVuBancoSulcredi::TREVuBancoSulcredi(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 0;
    m_nome = "SULCREDI";
    m_numero = 322;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 5;
    m_tamanhoCarteira = 2;
    m_densidadeGravacao.clear();
    m_layoutVersaoArquivo = 103;
    m_layoutVersaoLote = 60;
}

std::string TREVuBancoSulcredi::DefineTipoCarteira(TREVuTitulo&) {
    return Cedente().TipoCarteira == TREVuTipoCarteira::tctSimples ? "2" : "1";
}

std::string TREVuBancoSulcredi::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(Convenio7(Cedente()) + "9" + NossoNumero11(ATitulo));
}

std::string TREVuBancoSulcredi::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return Convenio7(Cedente()) + "9" + NossoNumero11(ATitulo) + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSulcredi::MontarCampoCodigoCedente(TREVuTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().Conta();
}

std::string TREVuBancoSulcredi::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasCampoLivre(ATitulo, "01" + PadLeft(StringReplace(MontarCampoNossoNumero(ATitulo), "-", "", rfNone), 23, '0'));
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSulcredi::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(bic::Ocorrencias(), CodOcorrencia);
}

std::string TREVuBancoSulcredi::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(bic::Ocorrencias(), TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoSulcredi::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(bic::Ocorrencias(), StrToInt(TipoOcorrenciaToCod(TipoOcorrencia)));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoSulcredi::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    // Sulcredi's reasons are Bradesco's, but for two texts of its own and the reasons it does
    // not have (76 of a confirmed entry).
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoDebitoTarifas && CodMotivo == 107) texto = "107-Extrato de protesto";
    else if (TipoOcorrencia == Oc::toRetornoOcorrenciasDoSacado && CodMotivo == 116)
        texto = "116-Sacado aceita/reconhece o faturamento";
    else if (CodMotivo >= 0 && !(TipoOcorrencia == Oc::toRetornoRegistroConfirmado && CodMotivo == 76))
        texto = MotivoBradesco(TipoOcorrencia, std::to_string(CodMotivo));
    return texto ? texto : OutrosMotivos(CodMotivo);
}

TREVuTipoOcorrencia TREVuBancoSulcredi::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& m : kMovimentos)
        if (StrToInt(m.codigo) == CodOcorrencia) return m.tipo;
    return Oc::toRemessaRegistrar;
}

std::string TREVuBancoSulcredi::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& m : kMovimentos)
        if (m.tipo == TipoOcorrencia) return m.codigo;
    return "01";
}

// --- CNAB 240 remittance ---------------------------------------------------------------------------

std::vector<std::pair<int, int>> TREVuBancoSulcredi::CamposCaixaPreservada(const std::string& ARegistro) const {
    return {{1, Length(ARegistro)}};
}

std::string TREVuBancoSulcredi::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string documento = Trim(LetrasEDigitosMaiusculos(c.CNPJCPF()));
    const std::string conta = ContaCedente(c);
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + DefineTipoInscricao() + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        ConvenioHeader(c) + conta + CampoTexto(c.Nome, 30) + CampoTexto(m_nome, 30) + Brancos(10) + "1" +
        FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") +
        CampoNumero(m_densidadeGravacao, 5, "Densidade de gravação") + Brancos(69);
    const std::string lote = banco + "0001" + "1" + "R" + "01" + Brancos(2) +
                             CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " +
                             DefineTipoInscricao() + CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") +
                             ConvenioHeader(c) + conta + CampoTexto(c.Nome, 30) + Brancos(80) +
                             CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    // A new file counts from nothing, also after a remittance that failed before its trailer.
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoSulcredi::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo);
    int sequencia = QtdRegsLote;
    const auto segmento = [&](const char* letra) {
        return banco + "0001" + "3" + CampoNumero(IntToStr(++sequencia), 5, "Sequência do registro no lote") + letra +
               " " + movimento;
    };

    // Interest: without an amount in cents there is none, whatever its code says.
    const std::string valorJuros = CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora");
    const bool juros = valorJuros != Zeros(15);
    const std::string codigoJuros = juros ? CampoDigito(DefineCodigoMoraJuros(t), "Código de juros") : "3";
    const std::string dataJuros = juros ? campos::DataOuZeros(t.DataMoraJuros, "ddmmyyyy") : Zeros(8);

    std::string protesto = "3" "00";
    if (DataDefinida(t.DataProtesto()) && t.DiasDeProtesto() >= 1) {
        const TREVuTipoDiasIntrucao dias = t.TipoDiasProtesto();
        protesto = std::string(dias == TREVuTipoDiasIntrucao::diCorridos ? "1"
                               : dias == TREVuTipoDiasIntrucao::diUteis  ? "2"
                                                                         : "3") +
                   CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto");
    }
    std::string baixa = Brancos(4);
    if (DataDefinida(t.DataBaixa) && campos::Dia(t.DataBaixa) > campos::Dia(t.Vencimento()))
        baixa = "1" + CampoNumero(IntToStr(campos::DiasEntre(t.Vencimento(), t.DataBaixa)), 3, "Dias para baixa");

    std::string registros =
        segmento("P") + CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + " " +
        CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") +
        PadLeft(TextoRemessa(c.DigitoVerificadorAgenciaConta), 1, ' ') +
        CampoNumero(StringReplace(MontarCampoNossoNumero(t), "-", "", rfNone), 20, "Nosso Número") +
        DefineCaracTitulo(t) + DefineTipoCarteira(t) + DefineTipoDocumento() + "2" + "2" +
        CampoTexto(Copy(t.NumeroDocumento, 1, 15), 15) + FormatDateTime("ddmmyyyy", t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + "0" + DefineEspecieDoc(t) +
        DefineAceite(t) + campos::DataOuZeros(t.DataDocumento, "ddmmyyyy") + codigoJuros + dataJuros + valorJuros +
        DefineCodigoDesconto(t) + DefineDataDesconto(t, "ddmmyyyy") +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(t.SeuNumero, 25) + protesto + baixa +
        "09" + Zeros(10) + "1";

    const std::string cep = OnlyNumber(s.CEP);
    registros += "\r\n" + segmento("Q") + DefineTipoSacado(t).substr(1, 1) +
                 CampoNumero(Trim(LetrasEDigitosMaiusculos(s.CNPJCPF)), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(Trim(s.NomeSacado), 40) +
                 CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(Trim(s.Bairro), 15) +
                 CampoNumero(Copy(cep, 1, 5), 5, "CEP do pagador") + CampoNumero(Copy(cep, 6, 3), 3, "CEP do pagador") +
                 CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) +
                 (a.CNPJCPF.empty() ? std::string("0") : DefineTipoSacadoAvalista(t)) +
                 CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do sacador avalista") +
                 CampoTexto(a.NomeAvalista, 40) + "000" + Brancos(20) + Brancos(8);

    registros += "\r\n" + segmento("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                 DefineCodigoMulta(t) + DefineDataMulta(t, "ddmmyyyy") +
                 CampoDecimal(t.PercentualMulta, 15, "Multa") + Brancos(10) + Brancos(40) + Brancos(40) +
                 Brancos(20) + Zeros(8) + "000" + "00000" + " " + Zeros(12) + " " + " " + "0" + Brancos(9);

    // Counted only once the whole title is written.
    QtdRegsLote = sequencia;
    ++QtdRegsCobranca;
    VlrRegsCobranca += t.ValorDocumento();
    return registros;
}

std::string TREVuBancoSulcredi::GerarRegistroTrailler240(TStringList&) {
    // The next file starts from nothing, also when this trailer cannot be written.
    struct TZerar {
        TREVuBancoSulcredi& b;
        ~TZerar() {
            b.QtdRegsLote = 0;
            b.QtdRegsCobranca = 0;
            b.VlrRegsCobranca = Currency();
        }
    } zerar{*this};
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(QtdRegsLote), 6, "Registros do lote") +
                             CampoNumero(IntToStr(QtdRegsCobranca), 6, "Títulos do lote") +
                             CampoValor(VlrRegsCobranca, 17, "Valor dos títulos do lote") + "000000" + Zeros(17) +
                             "000000" + Zeros(17) + "000000" + Zeros(17) + Brancos(8) + Brancos(117);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(QtdRegsLote + 4), 6, "Registros do arquivo") + "000000" +
                                Brancos(205);
    return lote + "\r\n" + arquivo;
}

// --- CNAB 240 return -------------------------------------------------------------------------------

void TREVuBancoSulcredi::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    ConferirBancoRetorno(TRegistroRetorno(ARetorno, 0).Campo(1, 3));
    LerHeaderRetorno240(boleto, ARetorno, Cedente().Convenio);
    LerSegmentosRetorno240(boleto, ARetorno, [this](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(106, 25);
        t.SetCarteira(r.Campo(58, 1));
        const TDateTime vencimento = r.Data8(74, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
        t.SetNossoNumeroRetorno(r.Campo(42, 11));
        const std::string documento = r.Campo(59, 15);
        t.NumeroDocumento = Trim(documento).empty() ? t.NossoNumero() : documento;
        t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
        const Oc ocorrencia = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(16, 2))));
        t.OcorrenciaOriginal().Tipo = ocorrencia;
        for (int p = 214; p <= 222; p += 2) {
            const std::string motivo = r.Campo(p, 2);
            if (Trim(motivo).empty()) continue;
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(ocorrencia, static_cast<int>(campos::NumeroDe(motivo))));
        }
    });
}
