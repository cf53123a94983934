// Caixa SICOB: identity, the formatted nosso número and its digits, barcode and printed fields,
// and the code tables of both file layouts.

#include "payments/boleto/bancos/REVuBancoCaixaSICOB.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

REVU_REGISTRAR_BANCO(TREVuCaixaEconomicaSICOB, cobCaixaSicob);

namespace {

using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrencias240[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação"},
    {9, Oc::toRetornoBaixado, "09-Baixa"},
    {12, Oc::toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, Oc::toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, Oc::toRetornoRecebimentoInstrucaoAlterarVencimento,
     "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, Oc::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, Oc::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, Oc::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, Oc::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {30, Oc::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
    {36, Oc::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
    {37, Oc::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {43, Oc::toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
    {44, Oc::toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
    {45, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
    {53, Oc::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
};

const TOcorrenciaRetorno kOcorrencias400[] = {
    {1, Oc::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, Oc::toRetornoBaixado, "02-Baixa Confirmada"},
    {3, Oc::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, Oc::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, Oc::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, Oc::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, Oc::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, Oc::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, Oc::toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, Oc::toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, Oc::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, "11-Alteração da Opção de Protesto para Devolução"},
    {12, Oc::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto"},
    {20, Oc::toRetornoTituloEmSer, "20-Em Ser"},
    {21, Oc::toRetornoLiquidado, "21-Liquidação"},
    {22, Oc::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, Oc::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {24, Oc::toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
    {25, Oc::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, Oc::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, Oc::toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, Oc::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, Oc::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, Oc::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, Oc::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, Oc::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, Oc::toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
    {35, Oc::toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
    {99, Oc::toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

struct TMotivo {
    int codigo;
    const char* texto;
};

// Rejections and confirmations.
const TMotivo kRejeicoes[] = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro inválido."},
    {3, "03-Código do segmento inválido."},
    {4, "04-Transferência de Carteira/Entrada."},
    {5, "05-Código de movimento inválido."},
    {6, "06-Tipo/número de inscrição do cedente inválido."},
    {7, "07-Agência/conta/DV inválido."},
    {8, "08-Nosso número inválido."},
    {9, "09-Nosso número duplicado."},
    {10, "10-Carteira inválida."},
    {11, "11-Forma de cadastramento do título inválida."},
    {12, "12-Tipo de documento inválido."},
    {13, "13-Identificação da emissão do bloqueto inválida."},
    {14, "14-Identificação da distribuição do bloqueto inválida."},
    {15, "15-Características da cobrança incompatíveis."},
    {16, "16-Data de vencimento inválida."},
    {20, "20-Valor do título inválido."},
    {21, "21-Espécie do título inválida."},
    {23, "23-Aceite inválido."},
    {24, "24-Data da emissão inválida."},
    {26, "26-Código de juros de mora inválido."},
    {27, "27-Valor/taxa de juros de mora inválido."},
    {28, "28-Código do desconto inválido."},
    {29, "29-Valor do desconto maior ou igual ao valor do título."},
    {30, "30-Desconto a conceder não confere."},
    {32, "32-Valor do IOF inválido."},
    {33, "33-Valor do abatimento inválido."},
    {37, "37-Código para protesto inválido."},
    {38, "38-Prazo para protesto inválido."},
    {40, "40-Título com ordem de protesto emitida."},
    {42, "42-Código para baixa/devolução inválido."},
    {43, "43-Prazo para baixa/devolução inválido."},
    {44, "44-Código da moeda inválido."},
    {45, "45-Nome do sacado não informado."},
    {46, "46-Tipo/número de inscrição do sacado inválido."},
    {47, "47-Endereço do sacado não informado."},
    {48, "48-CEP inválido."},
    {49, "49-CEP sem praça de cobrança (não localizado)."},
    {52, "52-Unidade da federação inválida."},
    {53, "53-Tipo/número de inscrição do sacador/avalista inválido."},
    {57, "57-Código da multa inválido."},
    {58, "58-Data da multa inválida."},
    {59, "59-Valor/percentual da multa inválido."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n"
         "“Cedente não cadastrado” ou\r\n"
         "“Agência Cedente não cadastrada ou desativada”."},
    {61, "61-Alteração da agência cobradora/DV inválida."},
    {62, "62-Tipo de impressão inválido."},
    {63, "63-Entrada para título já cadastrado."},
    {68, "68-Movimentação inválida para o título."},
    {69, "69-Alteração de dados inválida."},
    {70, "70-Apelido do cliente não cadastrado."},
    {71, "71-Erro na composição do arquivo."},
    {72, "72-Lote de serviço inválido."},
    {73, "73-Código do cedente inválido."},
    {74, "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {75, "75-Nome da empresa não confere com o cedente."},
    {76, "76-Identificação da empresa não confere com o cedente."},
    {77, "77-Código da remessa inválido"},
    {78, "78-Data de geração do arquivo inválida."},
    {79, "79-Hora de geração do arquivo inválida."},
    {80, "80-Número sequencial do arquivo inválido."},
    {81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {82, "82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {83, "83-Tipo de registro inválido."},
    {84, "84-Tipo de serviço inválido."},
    {85, "85-Tipo de operação inválido."},
    {86, "86-Versão do layout do arquivo inválida."},
    {87, "87-Versão do layout do lote inválida."},
    {88, "88-Número da remessa menor/igual que da remessa anterior."},
    {89, "89-Registro header do lote não encontrado."},
    {90, "90-Registro trailer do lote não encontrado."},
    {91, "91-Registro header do arquivo não encontrado."},
    {92, "92-Registro trailer do arquivo não encontrado."},
    {93, "93-Quantidade de lotes do arquivo divergente."},
    {94, "94-Quantidade de registros do lote divergente."},
    {95, "95-Sequencial do registro no lote inválido."},
    {96, "96-Valor total dos títulos do lote divergente."},
    {97, "97-Quantidade de títulos do lote divergente."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

// Liquidation channels and write-offs.
const TMotivo kCanais[] = {
    {2, "02-Casas Lotéricas."},         {3, "03-Liquidação no próprio Banco."}, {4, "04-Compensação Eletrônica."},
    {5, "05-Compensação Convencional."}, {6, "06-Outros Canais."},               {7, "07-Correspondente Não Bancário."},
    {8, "08-Em Cartório."},             {9, "09-Comandada Banco."},             {10, "10-Comandada Cliente Arquivo."},
};

template <std::size_t N>
std::string Motivo(const TMotivo (&tabela)[N], int codigo) {
    for (const TMotivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return {};
}

}  // namespace

TREVuCaixaEconomicaSICOB::TREVuCaixaEconomicaSICOB(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 0;
    m_nome = "Caixa Economica Federal";
    m_numero = 104;
    m_tamanhoMaximoNossoNum = 0;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 8;
    SetSiteBanco(m_siteBanco);
}

void TREVuCaixaEconomicaSICOB::SetSiteBanco(const std::string& value) {
    m_siteBanco = value;
    OrientacoesBanco().Clear();
    OrientacoesBanco().Add("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                           "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                           "Ouvidoria: 0800 725 7474\r\n" +
                           std::string(5, ' ') + m_siteBanco + std::string(6, ' '));
}

std::string TREVuCaixaEconomicaSICOB::GetLocalPagamento() {
    return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

void TREVuCaixaEconomicaSICOB::EhObrigatorioAgenciaDV() {}

int TREVuCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string&,
                                                          const std::string& Convenio) {
    return StrToIntDef(Copy(Convenio, 1, 3), 0) == 870 && Carteira == "SR" ? 15 : 10;
}

std::string TREVuCaixaEconomicaSICOB::FormataNossoNumero(TREVuTitulo& ATitulo) {
    const std::string numero = OnlyNumber(ATitulo.NossoNumero());
    const TREVuCedente& c = Cedente();
    const std::string& carteira = ATitulo.Carteira();
    if (carteira == "SR") {
        if (StrToIntDef(Copy(c.Convenio, 1, 3), 0) == 870 && c.TipoCarteira == TREVuTipoCarteira::tctEletronica)
            return "8" + PadLeft(RightStr(numero, 14), 14, ' ');
        return "82" + PadLeft(RightStr(numero, 8), 8, ' ');
    }
    if (carteira == "CS") return "9" + PadLeft(RightStr(numero, 9), 9, '0');
    return PadLeft(RightStr(numero, 10), 10, '0');
}

std::string TREVuCaixaEconomicaSICOB::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoRestoModulo11(OnlyNumber(FormataNossoNumero(ATitulo)), "0");
}

std::string TREVuCaixaEconomicaSICOB::DVCedente(bool usaAgencia) {
    const TREVuCedente& c = Cedente();
    const std::string texto =
        usaAgencia ? RightStr(c.Agencia(), 4) + RightStr(c.CodigoCedente, 11) : RightStr(c.CodigoCedente, 8);
    return DigitoModulo11(RestoModulo11(texto), "0");
}

std::string TREVuCaixaEconomicaSICOB::CalcularDVCedente(TREVuTitulo&, bool UsaAgencia) { return DVCedente(UsaAgencia); }

std::string TREVuCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool Curto) {
    const TREVuCedente& c = Cedente();
    return DigitoModulo11(RestoModulo11(c.Agencia() + PadLeft(RightStr(c.CodigoCedente, 8), Curto ? 8 : 12, '0')), "0");
}

int TREVuCaixaEconomicaSICOB::CarteiraToCodigo(const std::string& Carteira) {
    if (Carteira == "CR") return 12;
    if (Carteira == "SR") return 14;
    if (Carteira == "DE") return 41;
    return 11;
}

std::string TREVuCaixaEconomicaSICOB::CodigoCedenteImpresso() {
    const TREVuCedente& c = Cedente();
    const std::string& codigo = c.CodigoCedente;
    // The operation: the three characters before the account code's eight.
    const std::string operacao = RightStr(LeftStr(codigo, std::max(0, Length(codigo) - 8)), 3);
    return RightStr(c.Agencia(), 4) + "." + operacao + "." + RightStr(codigo, 8) + "-" + DVCedente(true);
}

std::string TREVuCaixaEconomicaSICOB::MontarCampoCodigoCedente(TREVuTitulo&) { return CodigoCedenteImpresso(); }

std::string TREVuCaixaEconomicaSICOB::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return FormataNossoNumero(ATitulo) + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuCaixaEconomicaSICOB::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string nosso = FormataNossoNumero(ATitulo);
    const std::string codigo = PadLeft(RightStr(c.CodigoCedente, 11), 11, '0');
    const std::string agencia = RightStr(c.Agencia(), 4);
    const std::string campoLivre = Length(nosso) <= 11 ? nosso + agencia + codigo
                                                        : RightStr(codigo, 5) + agencia + "87" + RightStr(nosso, 14);
    return MontarCodigoBarrasCampoLivre(ATitulo, campoLivre);
}

// --- Code tables ---------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuCaixaEconomicaSICOB::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TOcorrenciaRetorno* o = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240
                                      ? OcorrenciaDoCodigo(kOcorrencias240, CodOcorrencia)
                                      : OcorrenciaDoCodigo(kOcorrencias400, CodOcorrencia);
    return o ? o->tipo : Oc::toTipoOcorrenciaNenhum;
}

std::string TREVuCaixaEconomicaSICOB::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? CodigoDaOcorrencia(kOcorrencias240, TipoOcorrencia)
                                                              : CodigoDaOcorrencia(kOcorrencias400, TipoOcorrencia);
}

std::string TREVuCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const TOcorrenciaRetorno* o = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240
                                      ? OcorrenciaDoCodigo(kOcorrencias240, codigo)
                                      : OcorrenciaDoCodigo(kOcorrencias400, codigo);
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return TipoComando400(CodOcorrencia);
}

std::string TREVuCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    switch (TipoOcorrencia) {
    case Oc::toRetornoAlteracaoOutrosDadosRejeitada:
    case Oc::toRetornoInstrucaoRejeitada:
    case Oc::toRetornoRegistroConfirmado:
    case Oc::toRetornoRegistroRecusado: return Motivo(kRejeicoes, CodMotivo);
    case Oc::toRetornoBaixado:
    case Oc::toRetornoLiquidado:
    case Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro: return Motivo(kCanais, CodMotivo);
    case Oc::toRetornoDebitoTarifas:
        // SICOB names the first eleven tariffs of the common table.
        return CodMotivo <= 11 ? motivos240::TextoOuVazio(motivos240::TarifasComCodigo(), CodMotivo) : std::string();
    default: return {};
    }
}
