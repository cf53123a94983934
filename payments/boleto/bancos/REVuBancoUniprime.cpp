// Uniprime: identity, the nosso-número digit, barcode and printed fields, the occurrence, command
// and motive tables, and the CNAB 400 remittance.

#include "payments/boleto/bancos/REVuBancoUniprime.h"

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

REVU_REGISTRAR_BANCO(TREVuBancoUniprime, cobUniprime);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kComuns[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, Oc::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, Oc::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, Oc::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, Oc::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, Oc::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, Oc::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {73, Oc::toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

const TOcorrenciaRetorno k240[] = {
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto,
     "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, Oc::toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, Oc::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, Oc::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, Oc::toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, Oc::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, Oc::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, Oc::toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, Oc::toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, Oc::toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, Oc::toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, Oc::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, Oc::toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, Oc::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, Oc::toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, Oc::toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, Oc::toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, Oc::toRemessaTransferenciaCarteira,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, Oc::toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, Oc::toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, Oc::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, Oc::toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

const TOcorrenciaRetorno k400[] = {
    {10, Oc::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, Oc::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, Oc::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, Oc::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, Oc::toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, Oc::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, Oc::toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, Oc::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, Oc::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, Oc::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, Oc::toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, Oc::toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, Oc::toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, Oc::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, Oc::toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negativação"},
};

struct TComando {
    int codigo;
    Oc tipo;
};
// The remittance commands, both ways; 20 is only written.
const TComando kComandos[] = {
    {2, Oc::toRemessaBaixar},
    {3, Oc::toRemessaProtestoFinsFalimentares},
    {4, Oc::toRemessaConcederAbatimento},
    {5, Oc::toRemessaCancelarAbatimento},
    {6, Oc::toRemessaAlterarVencimento},
    {7, Oc::toRemessaAlterarControleParticipante},
    {8, Oc::toRemessaAlterarNumeroControle},
    {9, Oc::toRemessaProtestar},
    {18, Oc::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, Oc::toRemessaCancelarInstrucaoProtesto},
    {20, Oc::toRemessaAlterarValorTitulo},
    {22, Oc::toRemessaTransfCessaoCreditoIDProd10},
    {23, Oc::toRemessaTransferenciaCarteira},
    {24, Oc::toRemessaDevTransferenciaCarteira},
    {31, Oc::toRemessaOutrasOcorrencias},
    {68, Oc::toRemessaAcertarRateioCredito},
    {69, Oc::toRemessaCancelarRateioCredito},
};

// Banco do Nordeste's motive groups, but for the commands refused and the entries confirmed,
// where Uniprime lists fewer codes.
const int kComandoRecusado[] = {2, 5, 7, 10, 15, 16, 20, 21, 22, 24, 31, 36, 41, 45, 46, 47, 48, 50, 53, 85, 86, 94};
const int kRegistroConfirmado[] = {1, 4, 15, 21, 24, 39, 43, 45, 46, 50, 53, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90};
const std::vector<nordeste::TGrupoMotivos> kGrupos = [] {
    std::vector<nordeste::TGrupoMotivos> grupos(nordeste::GruposMotivos().begin(), nordeste::GruposMotivos().end());
    for (auto& g : grupos) {
        if (g.tipo == Oc::toRetornoComandoRecusado) g.codigos = kComandoRecusado;
        if (g.tipo == Oc::toRetornoRegistroConfirmado) g.codigos = kRegistroConfirmado;
    }
    return grupos;
}();

std::string EspecieUniprime(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
        {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"Outros", "99"},
    };
    const std::string sigla = Trim(especie);
    for (const auto& [s, codigo] : kEspecies)
        if (sigla == s) return codigo;
    return nordeste::CampoTextoLimitado(especie, 2, "Espécie do documento");
}

std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

using campos::Data6;

}  // namespace

TREVuBancoUniprime::TREVuBancoUniprime(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 10;
    m_nome = "Uniprime";
    m_numero = 99;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoUniprime::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11(ATitulo.Carteira() + ATitulo.NossoNumero(), 2, 7), "P");
}

std::string TREVuBancoUniprime::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaRetorno* o = c240 ? OcorrenciaDoCodigo(k240, codigo) : OcorrenciaDoCodigo(k400, codigo);
    if (!o) o = OcorrenciaDoCodigo(kComuns, codigo);
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoUniprime::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaRetorno* o = c240 ? OcorrenciaDoCodigo(k240, CodOcorrencia) : OcorrenciaDoCodigo(k400, CodOcorrencia);
    if (!o) o = OcorrenciaDoCodigo(kComuns, CodOcorrencia);
    return o ? o->tipo : Oc::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoUniprime::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    std::string codigo = c240 ? CodigoDaOcorrencia(k240, TipoOcorrencia) : CodigoDaOcorrencia(k400, TipoOcorrencia);
    if (codigo.empty()) codigo = CodigoDaOcorrencia(kComuns, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoUniprime::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return nordeste::TextoMotivo(kGrupos, TipoOcorrencia, CodMotivo, "Uniprime");
}

TREVuTipoOcorrencia TREVuBancoUniprime::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& c : kComandos)
        if (c.codigo == CodOcorrencia && c.codigo != 20) return c.tipo;
    return Oc::toRemessaRegistrar;
}

std::string TREVuBancoUniprime::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + CampoNumero(ATitulo.Carteira(), 2, "Carteira") +
                     CampoNumero(ATitulo.NossoNumero(), 11, "Nosso Número") +
                     PadLeft(RightStr(OnlyNumber(c.Conta()), 7), 7, '0') + "0");
}

std::string TREVuBancoUniprime::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

// --- CNAB 400 remittance -----------------------------------------------------------------------

void TREVuBancoUniprime::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(UpperCase("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                           CampoNumero(Trim(c.CodigoCedente), 20, "Código do cedente") + CampoTexto(c.Nome, 30) +
                           "099" + CampoTexto("UNIPRIME", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) +
                           Brancos(8) + "MX" + CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") +
                           Brancos(277) + "000001"));
}

void TREVuBancoUniprime::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();

    // The bank numbers the title when it issues the boleto and none was given.
    std::string nossoNumero = PadLeft(OnlyNumber(t.NossoNumero()), 11, '0');
    std::string digito = "0";
    if (!(c.ResponEmissao == TREVuResponEmissao::tbBancoEmite && StrToInt64Def(nossoNumero, 0) == 0)) {
        nossoNumero = t.NossoNumero();
        if (!nossoNumero.empty()) digito = CalcularDigitoVerificador(t);
    }
    nossoNumero = CampoNumero(nossoNumero, 11, "Nosso Número");
    const std::string carteira = Inteiro(Trim(t.Carteira()), 3, "Carteira");
    const std::string agencia = Inteiro(c.Agencia(), 5, "Agência");
    const std::string conta = Inteiro(c.Conta(), 7, "Conta");
    const std::string contaDigito = CampoDigito(c.ContaDigito, "Dígito da conta");
    const std::string movimento = [&] {
        for (const auto& m : kComandos)
            if (m.tipo == t.OcorrenciaOriginal().Tipo) return PadLeft(IntToStr(m.codigo), 2, '0');
        return std::string("01");
    }();
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const int antes = aRemessa.Count();

    aRemessa.Add(UpperCase(
        "1" + Brancos(19) + "0" + carteira + agencia + conta + contaDigito + CampoTexto(t.SeuNumero, 25) + "000" +
        (t.PercentualMulta > 0 ? "2" : "0") +
        CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 4, "Percentual de multa") +
        nossoNumero + digito + CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") +
        (t.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1") + " " + Brancos(10) + " " + "2" + Brancos(2) +
        movimento + CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "00000000" + EspecieUniprime(t.EspecieDoc) + "N" +
        Data6(t.DataDocumento) + nordeste::Instrucoes(t, movimento) +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF, 40) + Brancos(12) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(mensagem, 60) + CampoNumero(IntToStr(antes + 1), 6, "Sequência do registro")));

    if (t.Mensagem.Count() < 2) return;
    auto linha = [&](int k) { return k < t.Mensagem.Count() ? CampoTexto(t.Mensagem[k], 80) : Brancos(80); };
    aRemessa.Add(UpperCase("2" + linha(1) + linha(2) + linha(3) + linha(4) + Brancos(45) + carteira + agencia + conta +
                           contaDigito + nossoNumero + digito +
                           CampoNumero(IntToStr(antes + 2), 6, "Sequência do registro")));
}
