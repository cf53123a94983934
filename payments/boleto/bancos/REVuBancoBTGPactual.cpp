// Banco BTG Pactual: identity, the nosso-número digit, free field and printed fields, the code
// tables, the return positions and the CNAB 240 remittance (segments P, Q, R and S).

#include "payments/boleto/bancos/REVuBancoBTGPactual.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

REVU_REGISTRAR_BANCO(TREVuBancoBTGPactual, cobBTGPactual);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::Dia;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// The return occurrences; 63 stands before 62, so that the type both read as is written "63".
const TOcorrenciaRetorno kOcorrenciasBTGPactual[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, Oc::toRetornoLiquidado, "06 – Liquidação"},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, ""},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto, ""},
    {9, Oc::toRetornoBaixaAutomatica, "09 – Baixa"},
    {11, Oc::toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
    {12, Oc::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, Oc::toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, Oc::toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, Oc::toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, Oc::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, Oc::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, Oc::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, Oc::toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, Oc::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, Oc::toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {33, Oc::toRetornoAcertoDadosRateioCredito, ""},
    {34, Oc::toRetornoCancelamentoDadosRateio, ""},
    {35, Oc::toRetornoDesagendamentoDebitoAutomatico, ""},
    {36, Oc::toRetornoConfirmacaoEmailSMS, ""},
    {37, Oc::toRetornoEmailSMSRejeitado, ""},
    {38, Oc::toRetornoAlterarPrazoLimiteRecebimento, ""},
    {39, Oc::toRetornoDispensarPrazoLimiteRecebimento, ""},
    {40, Oc::toRetornoAlteracaoSeuNumero, ""},
    {41, Oc::toRetornoAcertoControleParticipante, ""},
    {42, Oc::toRetornoDadosAlterados, ""},
    {43, Oc::toRetornoAlterarSacadorAvalista, ""},
    {44, Oc::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {45, Oc::toRetornoChequeCompensado, ""},
    {46, Oc::toRetornoProtestoSustado, ""},
    {47, Oc::toRetornoProtestoImediatoFalencia, ""},
    {48, Oc::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, ""},
    {49, Oc::toRetornoTipoCobrancaAlterado, ""},
    {50, Oc::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, ""},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, ""},
    {53, Oc::toRetornoTituloDDARecusadoCIP, ""},
    {54, Oc::toRetornoBaixaTituloNegativadoSemProtesto, ""},
    {55, Oc::toRetornoConfirmacaoPedidoDispensaMulta, ""},
    {56, Oc::toRetornoConfirmacaoPedidoCobrancaMulta, ""},
    {57, Oc::toRetornoRecebimentoInstrucaoAlterarJuros, ""},
    {58, Oc::toRetornoAlterarDataDesconto, ""},
    {59, Oc::toRetornoConfirmacaoPedidoAlteracaoBeneficiarioTitulo, ""},
    {60, Oc::toRetornoRecebimentoInstrucaoDispensarJuros, ""},
    {61, Oc::toRetornoConfirmacaoAlteracaoValorNominal, ""},
    {63, Oc::toRetornoTituloSustadoJudicialmente, ""},
    {62, Oc::toRetornoTituloSustadoJudicialmente, ""},
    {64, Oc::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, ""},
    {65, Oc::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, ""},
};

// The registration reasons after the common ones, which end at 95.
const motivos240::TTexto kRegistroBTG[] = {
    {96, "Número do Contrato Inválido"},
    {97, "Rejeição da Alteração do Prazo Limite de Recebimento"},
    {98, "Rejeição de Dispensa de Prazo Limite de Recebimento"},
    {99, "Rejeição da alteração do número do título dado pelo Beneficiário"},
};

// "NN-texto" of a reason, or `semTexto` when there is none.
std::string ComCodigo(int codigo, const char* texto, const char* semTexto) {
    if (!texto) return semTexto;
    return PadLeft(std::to_string(codigo), 2, '0') + "-" + texto;
}

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaConcederDesconto: return "07";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaSustarProtesto: return "11";
    default: return "01";
    }
}

std::string EspecieBTGPactual(const std::string& especie) {
    static const char* const kEspecies[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}, {"WAA", "26"}, {"DAE", "27"}, {"DAM", "28"},
        {"DAU", "29"}, {"EC", "30"},  {"CCC", "31"}, {"DPD", "32"}, {"BDA", "33"}};
    const std::string sigla = UpperCase(especie);
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    return "99";
}

std::string TipoPessoa(TREVuPessoa pessoa) {
    switch (pessoa) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    default: return "9";
    }
}

}  // namespace

TREVuBancoBTGPactual::TREVuBancoBTGPactual(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 1;
    m_nome = "BTG Pactual";
    m_numero = 208;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoNumeroDocumento = 20;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_densidadeGravacao = "01600";
    m_moduloMultiplicadorFinal = 7;
    m_layoutVersaoLote = 60;
    m_layoutVersaoArquivo = 103;
}

std::string TREVuBancoBTGPactual::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "P"); }

std::string TREVuBancoBTGPactual::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(IntToStr(StrToInt(ATitulo.Carteira())), 2, "Carteira") +
           CampoNumero(ATitulo.NossoNumero(), 11, "Nosso Número") +
           CampoNumero(RightStr(OnlyNumber(c.Conta()), 7), 7, "Conta") + "0";
}

std::string TREVuBancoBTGPactual::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return PadLeft(IntToStr(StrToInt(ATitulo.Carteira())), 3, '0') + "/" + ATitulo.NossoNumero() + "-" +
           CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBTGPactual::MontarCampoCodigoCedente(TREVuTitulo&) {
    return RightStr(Cedente().Agencia(), 4) + "/" + Cedente().CodigoCedente;
}

void TREVuBancoBTGPactual::EhObrigatorioAgenciaDV() {}

void TREVuBancoBTGPactual::EhObrigatorioContaDV() {}

// --- Return positions and codes ----------------------------------------------------------------

int TREVuBancoBTGPactual::DefinePosicaoNossoNumeroRetorno() { return 38; }

int TREVuBancoBTGPactual::DefinePosicaoCarteiraRetorno() { return 58; }

std::string TREVuBancoBTGPactual::DefineDataOcorrencia(const std::string& ALinha) {
    const std::string dia = Trim(campos::Campo(ALinha, 158, 2));
    const int inicio = dia.empty() || dia == "00" ? 138 : 158;
    return campos::Campo(ALinha, inicio, 2) + "/" + campos::Campo(ALinha, inicio + 2, 2) + "/" +
           campos::Campo(ALinha, inicio + 4, 4);
}

TREVuTipoOcorrencia TREVuBancoBTGPactual::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (CodOcorrencia < 1) return Oc::toTipoOcorrenciaNenhum;
    return TipoDaOcorrencia(kOcorrenciasBTGPactual, CodOcorrencia);
}

std::string TREVuBancoBTGPactual::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasBTGPactual, TipoOcorrencia);
}

std::string TREVuBancoBTGPactual::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasBTGPactual, TipoOcorrencia);
}

std::string TREVuBancoBTGPactual::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    switch (TipoOcorrencia) {
    case Oc::toRetornoAlteracaoDadosRejeitados:
    case Oc::toRetornoInstrucaoRejeitada:
    case Oc::toRetornoRegistroConfirmado:
    case Oc::toRetornoRegistroRecusado: {
        const char* texto = nullptr;
        if (CodMotivo >= 1 && CodMotivo <= 95 && CodMotivo != 90) texto = motivos240::Registro(CodMotivo);
        else texto = motivos240::TextoDe(kRegistroBTG, CodMotivo);
        return ComCodigo(CodMotivo, texto, "XX-Outros motivos");
    }
    case Oc::toRetornoBaixaAutomatica:
    case Oc::toRetornoLiquidado:
    case Oc::toRetornoLiquidadoSemRegistro:
        return ComCodigo(CodMotivo, motivos240::Liquidacao(CodMotivo), "");
    case Oc::toRetornoDebitoTarifas:
        // The bank still names the boleto of reason 20 by its old name.
        if (CodMotivo == 20) return "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco";
        return ComCodigo(CodMotivo, motivos240::Tarifa(CodMotivo), "");
    default:
        return {};
    }
}

// --- Remittance ------------------------------------------------------------------------------------

void TREVuBancoBTGPactual::GerarRegistroHeader400(int, TStringList&) {
    throw Exception("Não permitido para o layout CNAB400 deste banco.");
}

void TREVuBancoBTGPactual::LerRetorno400(TStringList&) {
    throw Exception("Não permitido para o layout CNAB400 deste banco.");
}

std::vector<std::pair<int, int>> TREVuBancoBTGPactual::CamposCaixaPreservada(const std::string& ARegistro) const {
    return {{1, Length(ARegistro)}};
}

std::string TREVuBancoBTGPactual::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string agencia = CampoNumero(c.Agencia(), 5, "Agência") + CampoTexto(c.AgenciaDigito, 1);
    const std::string conta = CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + CampoTexto(c.ContaDigito, 1);
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + DefineTipoInscricao() + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.Convenio, 20) + agencia + conta + " " + CampoTexto(c.Nome, 30) +
        CampoTexto("BANCO BTG PACTUAL S.A.", 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
        FormatDateTime("hhnnss", agora) + CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") +
        CampoNumero(m_densidadeGravacao, 5, "Densidade de gravação") + Brancos(69);
    const std::string lote = banco + "0001" + "1" + "R" + "01" + Brancos(2) +
                             CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " +
                             DefineTipoInscricao() + CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") +
                             CampoTexto(c.Convenio, 20) + agencia + conta +
                             CampoTexto(c.DigitoVerificadorAgenciaConta, 1) + CampoTexto(c.Nome, 30) + Brancos(80) +
                             Zeros(8) + FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    // A new file counts from nothing, also after a remittance that failed before its trailer.
    QtdRegsLote = 0;
    fValorTotalDocs = Currency();
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoBTGPactual::MontarLinhasMensagem240(TREVuTitulo& ATitulo, int parte) {
    const TREVuListaTextos& m = ATitulo.Mensagem;
    if (m.Count() == 0) return Brancos(80);
    const int primeira = parte == 1 ? 0 : 2;
    const int ultima = parte == 1 ? 2 : 7;
    std::string linhas;
    for (int i = primeira; i < ultima; ++i) linhas += CampoTexto(i < m.Count() ? m[i] : std::string(), 40);
    return linhas;
}

std::string TREVuBancoBTGPactual::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string movimento = Movimento(t.OcorrenciaOriginal().Tipo);
    int sequencia = QtdRegsLote;
    const auto segmento = [&](const char* letra) {
        return banco + "0001" + "3" + CampoNumero(IntToStr(++sequencia), 5, "Sequência do registro no lote") + letra +
               " " + movimento;
    };
    const long long vencimento = Dia(t.Vencimento());

    std::string carac = "1";
    switch (t.CaracTitulo) {
    case TREVuCaracTitulo::tcVinculada: carac = "2"; break;
    case TREVuCaracTitulo::tcCaucionada: carac = "3"; break;
    case TREVuCaracTitulo::tcDescontada: carac = "4"; break;
    case TREVuCaracTitulo::tcVendor: carac = "5"; break;
    default: break;
    }
    const std::string codigoJuros =
        PadLeft(Copy(Trim(!t.CodigoMora().empty() ? t.CodigoMora() : t.ValorMoraJuros > 0 ? "1" : "3"), 1, 1), 1, ' ');
    const bool comDesconto = t.ValorDesconto > Currency();
    std::string desconto = (comDesconto ? "3" : "0") + Zeros(8);
    if (comDesconto && DataDefinida(t.DataDesconto))
        desconto = (t.TipoDesconto == TREVuTipoDesconto::tdPercentualAteDataInformada ? "2" : "1") +
                   FormatDateTime("ddmmyyyy", t.DataDesconto);
    std::string protesto = "3" "00";
    if (DataDefinida(t.DataProtesto()) && Dia(t.DataProtesto()) > vencimento)
        protesto = "1" + CampoNumero(IntToStr(DiasEntre(t.Vencimento(), t.DataProtesto())), 2, "Dias de protesto");
    const bool baixa = DataDefinida(t.DataBaixa) && Dia(t.DataBaixa) > vencimento;
    std::string diasBaixa = "000";
    const long long limite = std::max(Dia(t.DataLimitePagto), Dia(t.DataBaixa));
    if (movimento == "01" && (DataDefinida(t.DataLimitePagto) || DataDefinida(t.DataBaixa)) && limite > vencimento)
        diasBaixa = CampoNumero(IntToStr(limite - vencimento), 3, "Dias para baixa");

    std::string registros =
        segmento("P") + CampoNumero(c.Agencia(), 5, "Agência") + " " + CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") +
        CampoTexto(c.ContaDigito, 1) + " " + CampoTexto(t.NossoNumero(), 20) + carac +
        (c.TipoCarteira == TREVuTipoCarteira::tctSimples ? "2" : "1") + DefineTipoDocumento() +
        (c.ResponEmissao == TREVuResponEmissao::tbBancoEmite ? "1" : "2") +
        (c.IdentDistribuicao == TREVuIdentDistribuicao::tbBancoDistribui ? "1" : "2") +
        CampoTexto(t.NumeroDocumento, 15) + FormatDateTime("ddmmyyyy", t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + " " + EspecieBTGPactual(t.EspecieDoc) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + DataOuZeros(t.DataDocumento, "ddmmyyyy") + codigoJuros +
        (t.ValorMoraJuros > 0 ? DataOuZeros(t.DataMoraJuros, "ddmmyyyy") : Zeros(8)) +
        CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora") + desconto +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25) + protesto + (baixa ? "1" : "2") +
        diasBaixa + "09" + Zeros(10) + " ";

    // A guarantor's document is its digits, right-aligned like every other number of the record.
    const std::string avalista = CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do sacador avalista");
    const std::string endereco = Trim(s.Logradouro + (s.Numero.empty() ? std::string() : ", " + s.Numero));
    const std::string cep = CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador");
    registros += "\r\n" + segmento("Q") + TipoPessoa(s.Pessoa) +
                 CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(s.NomeSacado, 40) + CampoTexto(endereco, 40) + CampoTexto(s.Bairro, 15) + cep +
                 CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
                 (avalista == Zeros(15) ? std::string("0") : TipoPessoa(a.Pessoa)) + avalista +
                 CampoTexto(a.NomeAvalista, 40) + Zeros(3) + Zeros(20) + Brancos(8);

    const bool multa = t.PercentualMulta > 0;
    if (multa || t.Mensagem.Count() > 0)
        registros += "\r\n" + segmento("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                     (multa ? (t.MultaValorFixo ? "1" : "2") : "0") +
                     (multa ? DataOuZeros(t.DataMulta, "ddmmyyyy") : Zeros(8)) +
                     CampoDecimal(t.PercentualMulta, 15, "Multa") + Brancos(10) + MontarLinhasMensagem240(t, 1) +
                     Brancos(20) + Zeros(8) + Zeros(3) + Zeros(5) + " " + Zeros(12) + " " + " " + "0" + Brancos(9);
    if (t.Mensagem.Count() > 2)
        registros += "\r\n" + segmento("S") + "2" + MontarLinhasMensagem240(t, 2) + Brancos(22);

    // Counted only once the whole title is written.
    QtdRegsLote = sequencia;
    fValorTotalDocs += t.ValorDocumento();
    return registros;
}

std::string TREVuBancoBTGPactual::GerarRegistroTrailler240(TStringList&) {
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(QtdRegsLote + 2), 6, "Registros do lote") + Zeros(6) +
                             CampoValor(fValorTotalDocs, 17, "Valor dos títulos do lote") + Zeros(6) + Zeros(17) +
                             Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Brancos(8) + Brancos(117);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(QtdRegsLote + 4), 6, "Registros do arquivo") + Zeros(6) +
                                Brancos(205);
    QtdRegsLote = 0;
    fValorTotalDocs = Currency();
    return lote + "\r\n" + arquivo;
}
