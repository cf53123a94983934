#include "payments/boleto/bancos/REVuBancoBanrisul.h"

#include "payments/boleto/bancos/REVuBancoBanestes.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <vector>

REVU_REGISTRAR_BANCO(TREVuBanrisul, cobBanrisul);

namespace {

using campos::DataDefinida;
using campos::Dia;
using campos::Brancos;
using campos::Campo;
using campos::TRegistroRetorno;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::Zeros;

using enum TREVuTipoOcorrencia;

bool Depois(TDateTime data, TDateTime referencia) { return DataDefinida(data) && Dia(data) > Dia(referencia); }

std::string Data8(TDateTime d) { return FormatDateTime("ddmmyyyy", d); }
std::string Data6(TDateTime d) { return FormatDateTime("ddmmyy", d); }
std::string Num(long long n, int largura, const char* campo) {
    if (n < 0) throw EREVuBoleto(std::string(campo) + " negativo: " + std::to_string(n));
    return CampoNumero(std::to_string(n), largura, campo);
}
Currency Dinheiro(double v) { return Currency::FromDouble(v, TRoundingMode::HalfEven); }
// A short code in a field of its own: cut to the width, blanks on the left.
std::string Codigo(const std::string& texto, int largura) {
    return PadLeft(Copy(Trim(TextoRemessa(texto)), 1, largura), largura, ' ');
}

struct TOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* descricao;
};
// The en dash of the bank's texts, in UTF-8.
#define TRACO "\xE2\x80\x93"
const TOcorrencia kOcorrencias240[] = {
    {4, toRetornoTransferenciaCarteira, "04" TRACO "Reembolso e Transf. ou Transf. de Carteira"},
    {5, toRetornoReembolsoDevolucaoDescontoVendor, "05" TRACO "Reembolso e Devolucao Desconto e Vendor"},
    {7, toRetornoLiquidadoParcialmente, nullptr},
    {9, toRetornoBaixado, "09" TRACO "Baixa"},
    {11, toRetornoTituloEmSer, "11" TRACO "Títulos em Carteira (em ser)"},
    {15, toRetornoProtestoImediatoFalencia, "15" TRACO "Confirmação de Protesto Imediato por Falencia"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17" TRACO "Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {24, toRetornoReservado, "24" TRACO "Reservado"},
    {25, toRetornoBaixaPorProtesto, "25" TRACO "Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26" TRACO "Instrução Rejeitada"},
    {27, toRetornoDadosAlterados, "27" TRACO "Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28" TRACO "Débito de Tarifas/Custo"},
    {30, toRetornoAlteracaoDadosRejeitados, "30" TRACO "Alteração de Dados Rejeitada"},
};
const TOcorrencia kOcorrencias400[] = {
    {4, toRetornoBaixaLiquidadoEdital, "04-Baixa de Título Liquidado por Edital"},
    {7, toRetornoLiquidadoParcialmente, "07-Liquidação Parcial"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções"},
    {15, toRetornoLiquidadoEmCartorio, "15-Pagamento em Cartório"},
    {16, toRetornoDadosAlterados, "16-Alteração de Dados"},
    {18, toRetornoAlteracaoInstrucao, "18-Alteração de Instruções"},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital, "21-Aguardando Autorização para Protesto por Edital"},
    {22, toRetornoProtestoSustado, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {25, toRetornoBaixadoPorDevolucao, "25-Devolução, Liquidado Anteriormente"},
    {26, toRetornoDevolvidoPeloCartorio, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, toRetornoCobrancaCreditar, "30-Cobrança a Creditar"},
    {31, toRetornoTransitoPagoCartorio, "31-Título em Trânsito pago em Cartório"},
    {32, toRetornoReembolsoTransferenciaDescontoVendor,
     "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, toRetornoReembolsoDevolucaoDescontoVendor, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, toRetornoReembolsoNaoEfetuado, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, toRetornoBaixaPorProtesto, "40-Baixa de Títulos Protestados"},
    {41, toRetornoDespesasProtesto, "41-Despesas de Aponte"},
    {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Alteração de Título"},
    {43, toRetornoRelacaoDeTitulos, "43-Relação de Títulos"},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "44-Manutenção Mensal"},
    {45, toRetornoSustacaoEnvioCartorio, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, toRetornoDebitoTarifas, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, toRetornoPagadorDDA, "47-Confirmação de Entrada-Pagador DDA"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
};
// The codes both layouts share, with their texts in CNAB 240 and in CNAB 400.
struct TOcorrenciaComum {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* texto240;
    const char* texto400;
};
const TOcorrenciaComum kOcorrenciasComuns[] = {
    {2, toRetornoRegistroConfirmado, "02" TRACO "Entrada Confirmada", "02" TRACO "Confirmação de entrada"},
    {3, toRetornoRegistroRecusado, "03" TRACO "Entrada Rejeitada", "03" TRACO "Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06" TRACO "Liquidação", "06-Liquidação Normal"},
    {12, toRetornoAbatimentoConcedido, "12" TRACO "Confirmação Recebimento Instrução de Abatimento",
     "12-Concessão de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13" TRACO "Confirmação Recebimento Instrução de Cancelamento Abatimento",
     "13-Cancelamento de Abatimento"},
    {14, toRetornoVencimentoAlterado, "14" TRACO "Confirmação Recebimento Instrução Alteração de Vencimento",
     "14-Vencimento Alterado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19" TRACO "Confirmação Recebimento Instrução de Protesto",
     "19-Confirmação de Instrução Protesto"},
    {20, toRetornoInstrucaoCancelada, "20" TRACO "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto",
     "20-Confirmação de Instrução para Sustar Protesto"},
    {23, toRetornoEntradaEmCartorio, "23" TRACO "Remessa a Cartório", "23-Confirmação da Entrada em Cartório"},
    {999, toRetornoEmTransito, "AB " TRACO " Cobrança a Creditar (em trânsito)*", nullptr},
};
#undef TRACO

const std::map<int, const char*>& Rejeicoes() {
    static const std::map<int, const char*> tabela = {
        {1, "01-Código do Banco inválido"},
        {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
        {4, "04-Código do movimento não permitido para a carteira"},
        {5, "05-Código do movimento inválido"},
        {8, "08-Nosso Número inválido"},
        {9, "09-Nosso Número duplicado"},
        {10, "10-Carteira inválida"},
        {15, "15-Características da cobrança incompatíveis - Analisar motivos(*)"},
        {16, "16-Data de vencimento inválida"},
        {17, "17-Data de vencimento anterior à data de emissão"},
        {18, "18-Vencimento fora do prazo de operação"},
        {20, "20-Valor do título inválido"},
        {21, "21-Espécie do título inválida"},
        {23, "23-Aceite inválido"},
        {24, "24-Data de emissão inválida"},
        {25, "25-Data de emissão posterior à data de entrada"},
        {26, "26-Código de juros de mora inválido"},
        {27, "27-Valor/Taxa de juros de mora inválido"},
        {28, "28-Código do desconto inválido"},
        {29, "29-Valor do desconto maior ou igual ao valor do título"},
        {30, "30-Desconto a conceder não confere"},
        {32, "32-Valor do IOF inválido"},
        {33, "33-Valor do abatimento inválido"},
        {34, "34-Valor do abatimento maior ou igual ao valor do título"},
        {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
        {38, "38-Prazo para protesto inválido"},
        {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
        {40, "40-Título com ordem de protesto emitida"},
        {41, "41-Pedido de cancelamento/sustação para título sem instrução de protesto"},
        {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
        {43, "43-Prazo para baixa/devolução inválido"},
        {44, "44-Código da moeda inválido"},
        {45, "45-Nome do sacado não informado"},
        {46, "46-Tipo/Número de inscrição do sacado inválido"},
        {47, "47-Endereço do sacado não informado"},
        {48, "48-CEP inválido"},
        {49, "49-CEP sem praça de cobrança"},
        {50, "50-CEP referente a um banco correspondente"},
        {52, "52-Unidade da Federação inválida"},
        {53, "53-Tipo/Número de inscrição do sacador/avalista inválido"},
        {54, "54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório"},
        {57, "57-Código da multa inválido"},
        {58, "58-Data da multa inválida"},
        {59, "59-Valor/Percentual da multa inválido"},
        {60, "60-Movimento para título não cadastrado"},
        {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
        {63, "63-Entrada para título já cadastrado"},
        {79, "79-Data de juros de mora inválida"},
        {80, "80-Data do desconto inválida"},
        {81, "81-CEP do sacado inválido"},
        {83, "83-Número da parcela inválido"},
        {84, "84-Tipo de pagamento inválido"},
        {86, "86-Seu número inválido (para retorno de alteração)"},
    };
    return tabela;
}

const std::map<int, const char*> kBaixas = {
    {9, "Comandado Banco"}, {10, "Comandado cliente Arquivo"}, {11, "Comandado cliente On-Line"},
    {12, "Decurso prazo - cliente"}};
const std::map<int, const char*> kTarifas = {
    {1, "Tarifa de extrato de posição"}, {2, "Tarifa de manutenção de título vencido"},
    {3, "Tarifa de sustação e envio para cartório"}, {4, "Tarifa de protesto"}, {5, "Tarifa de outras instruções"},
    {6, "Tarifa de outras ocorrências(Registro/Liquidação)"}, {7, "Tarifa de envio de duplicata ao sacado"},
    {8, "Custas de protesto"}, {9, "Custas de Sustação de Protesto"}, {10, "Custas do cartório distribuidor"},
    {11, "Reservado"}};
const std::map<int, const char*> kLiquidacoes = {
    {1, "Por saldo - Reservado"}, {2, "Por conta (parcial)"}, {3, "No próprio banco"}, {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"}, {6, "Por meio Eletrônico"}, {7, "Reservado"}, {8, "Em Cartório"}};
const std::map<int, const char*> kEmSer = {
    {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"}, {76, "Banco aguarda cópia autenticada do documento"},
    {77, "Título selecionado falta seu número"}, {78, "Título rejeitado pelo cartório por estar irregular"},
    {79, "Título não selecionado - praça não atendida"}, {80, "Cartório aguarda autorização para protestar por edital"},
    {90, "Protesto sustado por solicitação do cedente"}, {91, "Protesto sustado por alteração no vencimento"},
    {92, "Aponte cobrado de título sustado"}, {93, "Protesto sustado por alteração no prazo do protesto"},
    {95, "Entidade Pública"}, {97, "Título em cartório"}};

}  // namespace

TREVuBanrisul::TREVuBanrisul(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 41;
    m_digito = 8;
    m_nome = "Banrisul";
    m_tamanhoMaximoNossoNum = 8;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 12;
    m_tamanhoCarteira = 1;
    m_layoutVersaoArquivo = 40;
    m_layoutVersaoLote = 20;
    m_codigosMoraAceitos = "0123";
    OrientacoesBanco().Clear();
    OrientacoesBanco().Add("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200");
}

std::string TREVuBanrisul::CalculaDigitosChaveASBACE(const std::string& ChaveASBACESemDigito) {
    return CalcularDigitosASBACE(ChaveASBACESemDigito);
}

void TREVuBanrisul::EhObrigatorioAgenciaDV() {}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBanrisul::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    if (c240) {
        for (const auto& o : kOcorrencias240)
            if (o.codigo == codigo && o.descricao) return o.descricao;
    } else {
        for (const auto& o : kOcorrencias400)
            if (o.codigo == codigo) return o.descricao;
    }
    for (const auto& o : kOcorrenciasComuns)
        if (o.codigo == codigo) {
            const char* texto = c240 ? o.texto240 : o.texto400;
            if (texto) return texto;
        }
    return c240 ? std::string() : std::string("Outras ocorrências");
}

TREVuTipoOcorrencia TREVuBanrisul::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        for (const auto& o : kOcorrencias240)
            if (o.codigo == CodOcorrencia) return o.tipo;
    } else {
        for (const auto& o : kOcorrencias400)
            if (o.codigo == CodOcorrencia) return o.tipo;
    }
    for (const auto& o : kOcorrenciasComuns)
        if (o.codigo == CodOcorrencia) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TREVuBanrisul::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    auto codigo = [](int c) { return c > 99 ? std::to_string(c) : PadLeft(std::to_string(c), 2, '0'); };
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        // A partial settlement has no code of its own in this layout.
        for (const auto& o : kOcorrencias240)
            if (o.tipo == TipoOcorrencia && o.descricao) return codigo(o.codigo);
    } else {
        for (const auto& o : kOcorrencias400)
            if (o.tipo == TipoOcorrencia) return codigo(o.codigo);
    }
    for (const auto& o : kOcorrenciasComuns)
        if (o.tipo == TipoOcorrencia) return codigo(o.codigo);
    return "02";
}

std::string TREVuBanrisul::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                        const std::string& CodMotivo) {
    const std::string codigo = Trim(CodMotivo);
    const int numero = static_cast<int>(StrToInt64Def(codigo, 0));
    const std::string padrao = OutrosMotivos(numero);
    auto procurar = [&](const std::map<int, const char*>& tabela) {
        const auto it = tabela.find(numero);
        return it != tabela.end() ? std::string(it->second) : padrao;
    };
    switch (TipoOcorrencia) {
    case toRetornoRegistroRecusado: case toRetornoInstrucaoRejeitada: case toRetornoAlteracaoDadosRejeitados:
        return procurar(Rejeicoes());
    case toRetornoBaixado:
        return codigo == "AA" ? "Baixa por pagamento" : procurar(kBaixas);
    case toRetornoDebitoTarifas:
        return codigo == "AA" ? "Tarifa de formulário Pré-Impresso" : procurar(kTarifas);
    case toRetornoLiquidado: case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        return procurar(kLiquidacoes);
    case toRetornoRegistroConfirmado:
        return codigo == "A4" ? "Sacado DDA" : padrao;
    case toRetornoTituloEmSer:
        return procurar(kEmSer);
    default:
        return padrao;
    }
}

TREVuTipoOcorrencia TREVuBanrisul::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 9: return toRemessaProtestar;
    case 10: return toRemessaSustarProtesto;
    case 16: return toRemessaAlterarNumeroDiasProtesto;
    default: return toRemessaRegistrar;
    }
}

// --- Barcode and printed fields ------------------------------------------------------------------

namespace {

// The beneficiary code of the key: zeros on the left to 7 digits, or its first 7 digits.
std::string PrimeirosSete(const std::string& digitos) {
    return Length(digitos) >= 7 ? Copy(digitos, 1, 7) : PadLeft(digitos, 7, '0');
}

}  // namespace

std::string TREVuBanrisul::ChaveASBACE(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    std::string codigo = c.CodigoCedente;
    if (m_layoutVersaoArquivo >= 103 && Length(codigo) == 13) codigo = Copy(codigo, 5, 9);
    const std::string chave = std::string(c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1") + "1" +
                              CampoNumero(Copy(Trim(c.Agencia()), 1, 4), 4, "Agência") +
                              PrimeirosSete(OnlyNumber(codigo)) +
                              CampoNumero(ATitulo.NossoNumero(), 8, "Nosso número") + "40";
    return chave + CalculaDigitosChaveASBACE(chave);
}

std::string TREVuBanrisul::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const int64_t centavos = ATitulo.ValorDocumento().ToScaled(2, TRoundingMode::HalfEven);
    if (centavos < 0 || centavos > 9999999999LL)
        throw EREVuBoleto("Valor do documento fora do código de barras: " + ATitulo.ValorDocumento().ToString());
    const std::string codigo = "0419" + CalcularFatorVencimento(ATitulo.Vencimento()) +
                               PadLeft(std::to_string(centavos), 10, '0') + ChaveASBACE(ATitulo);
    return "0419" + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TREVuBanrisul::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const std::string nosso = CampoNumero(ATitulo.NossoNumero(), 8, "Nosso número");
    return nosso + "." + CalculaDigitosChaveASBACE(nosso);
}

std::string TREVuBanrisul::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    if (m_layoutVersaoArquivo >= 103)
        return Length(c.CodigoCedente) == 13 ? c.CodigoCedente : c.Agencia() + c.CodigoCedente;
    std::string campo = Copy(c.Agencia(), 1, 4);
    if (!c.AgenciaDigito.empty()) campo += "-" + c.AgenciaDigito;
    return campo + "/" + Copy(c.CodigoCedente, 1, 7) + "-" + Copy(c.CodigoCedente, 8, 2);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

namespace {

std::string AgenciaCodigo400(const TREVuCedente& c) {
    return CampoNumero(Copy(Trim(c.Agencia()), 1, 4) + OnlyNumber(c.CodigoCedente), 13, "Agência e código do cedente");
}

}  // namespace

void TREVuBanrisul::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TotalTitulosRemessa400 = Currency();
    const std::string linha = "01REMESSA" + Brancos(17) + AgenciaCodigo400(c) + Brancos(7) + CampoTexto(c.Nome, 30) +
                              "041BANRISUL" + Brancos(7) + Data6(Boleto().Agora()) + Brancos(294) + "000001";
    aRemessa.Add(AnsiUpperCase(linha));
}

void TREVuBanrisul::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const TDateTime venc = ATitulo.Vencimento();
    if (ATitulo.CodigoMora().empty()) ATitulo.SetCodigoMora("0");
    if (Depois(ATitulo.DataProtesto(), venc)) {
        if (Trim(ATitulo.Instrucao1).empty()) ATitulo.Instrucao1 = "09";
    } else if (Depois(ATitulo.DataBaixa, venc)) {
        if (Trim(ATitulo.Instrucao1).empty()) ATitulo.Instrucao1 = "15";
    } else {
        ATitulo.Instrucao1 = "23";
    }
    if (ATitulo.PercentualMulta > 0 && Trim(ATitulo.Instrucao2).empty()) ATitulo.Instrucao2 = "18";

    std::string movimento = "01";
    switch (ATitulo.OcorrenciaOriginal().Tipo) {
    case toRemessaBaixar: movimento = "02"; break;
    case toRemessaConcederAbatimento: movimento = "04"; break;
    case toRemessaCancelarAbatimento: movimento = "05"; break;
    case toRemessaAlterarVencimento: movimento = "06"; break;
    case toRemessaProtestar: movimento = "09"; break;
    case toRemessaSustarProtesto: movimento = "10"; break;
    case toRemessaAlterarNumeroDiasProtesto: movimento = "16"; break;
    default: break;
    }
    const std::string carteira = ATitulo.CaracTitulo == TREVuCaracTitulo::tcVinculada ? "C"
                                 : ATitulo.CaracTitulo == TREVuCaracTitulo::tcVendor  ? "F"
                                                                                      : "1";
    const std::string emissao = c.ResponEmissao == TREVuResponEmissao::tbBancoEmite     ? "06"
                                : c.ResponEmissao == TREVuResponEmissao::tbBancoReemite ? "04"
                                                                                        : "08";
    const std::string pagador = s.Pessoa == TREVuPessoa::pFisica     ? "01"
                                : s.Pessoa == TREVuPessoa::pJuridica ? "02"
                                                                     : "99";
    const std::string nosso = PadRight(CampoNumero(ATitulo.NossoNumero(), 8, "Nosso número"), 8, '0');
    const std::string mensagem = ATitulo.Mensagem.Count() > 0 ? ATitulo.Mensagem[0] : std::string();
    std::string diasProtesto = Brancos(2);
    if (Depois(ATitulo.DataProtesto(), venc)) diasProtesto = Num(Dia(ATitulo.DataProtesto()) - Dia(venc), 2, "Dias de protesto");
    else if (Depois(ATitulo.DataBaixa, venc)) diasProtesto = Num(Dia(ATitulo.DataBaixa) - Dia(venc), 2, "Dias para baixa");
    auto seMaior = [](Currency v, int largura, const char* campo) {
        return v > Currency() ? CampoValor(v, largura, campo) : Brancos(largura);
    };

    const std::string linha =
        "1" + Brancos(16) + AgenciaCodigo400(c) + Brancos(7) + CampoTexto(ATitulo.SeuNumero, 25) + nosso +
        CalculaDigitosChaveASBACE(ATitulo.NossoNumero()) + CampoTexto(mensagem, 32) + Brancos(3) + carteira + movimento +
        CampoTexto(ATitulo.NumeroDocumento, 10) + Data6(venc) +
        CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + "041" + Brancos(5) + emissao +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(ATitulo.DataDocumento) +
        Codigo(ATitulo.Instrucao1, 2) + Codigo(ATitulo.Instrucao2, 2) + PadRight(Copy(Trim(ATitulo.CodigoMora()), 1, 1), 1, ' ') +
        (ATitulo.ValorMoraJuros > 0 ? CampoValor(Dinheiro(ATitulo.ValorMoraJuros), 12, "Juros") : Brancos(12)) +
        (DataDefinida(ATitulo.DataDesconto) ? Data6(ATitulo.DataDesconto) : Brancos(6)) +
        seMaior(ATitulo.ValorDesconto, 13, "Desconto") + seMaior(ATitulo.ValorIOF, 13, "IOF") +
        seMaior(ATitulo.ValorAbatimento, 13, "Abatimento") + pagador +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do sacado") + CampoTexto(s.NomeSacado, 35) + Brancos(5) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + Brancos(7) +
        (ATitulo.PercentualMulta > 0 ? Num(std::llround(ATitulo.PercentualMulta * 10), 3, "Multa") : Brancos(3)) +
        (Depois(ATitulo.DataMoraJuros, venc) ? Num(Dia(ATitulo.DataMoraJuros) - Dia(venc), 2, "Dias para juros") : "00") +
        PadRight(Copy(OnlyNumber(s.CEP), 1, 8), 8, '0') + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + Brancos(18) +
        diasProtesto + Brancos(23) + Num(aRemessa.Count() + 1, 6, "Sequência do registro");
    aRemessa.Add(AnsiUpperCase(linha));
    TotalTitulosRemessa400 += ATitulo.ValorDocumento();
}

void TREVuBanrisul::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(26) + CampoValor(TotalTitulosRemessa400, 13, "Total da remessa") + Brancos(354) +
                 Num(aRemessa.Count() + 1, 6, "Sequência do registro"));
}

void TREVuBanrisul::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    if (ARetorno.Count() == 0) throw Exception("\"" + boleto.NomeArqRetorno + "\" está vazio.");
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToInt(Campo(header, 77, 3)) != 41)
        throw Exception("\"" + boleto.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " + AnsiUpperCase(m_nome));
    const std::string nome = Trim(Campo(header, 47, 30));
    std::string agencia = Trim(Campo(header, 27, 4));
    std::string conta = Trim(Campo(header, 31, 9));
    if (OnlyNumber(agencia + conta).size() == 12) {
        agencia = PadLeft(Trim(Campo(header, 27, 3)), 4, '0');
        conta = Trim(Campo(header, 30, 9));
    }
    boleto.NumeroArquivo = static_cast<int>(header.Numero(386, 9, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    if (!boleto.LeCedenteRetorno && (agencia != OnlyNumber(c.Agencia()) || conta != OnlyNumber(c.CodigoCedente)))
        throw Exception("Agência\\Conta do arquivo inválido");
    c.Nome = nome;
    c.SetCNPJCPF("");
    c.Convenio.clear();
    c.SetAgencia(agencia);
    c.AgenciaDigito.clear();
    c.SetConta(conta);
    c.ContaDigito.clear();
    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& linha, TREVuTitulo& t) {
        t.SeuNumero = Campo(linha, 38, 25);
        // 63-70 the number, 71-72 its two check digits, as the remittance writes them.
        t.SetNossoNumeroRetorno(Campo(linha, 63, 8));
        const int ocorrencia = static_cast<int>(linha.Numero(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        t.NumeroDocumento = Campo(linha, 117, 10);
        const TDateTime vencimento = linha.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = linha.Valor(176, 13, "tarifa");
        t.ValorOutrasDespesas = linha.Valor(189, 13, "outras despesas");
        t.ValorAbatimento = linha.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = linha.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = linha.Valor(254, 13, "valor pago");
        t.ValorMoraJuros = linha.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorOutrosCreditos = linha.Valor(280, 13, "outros créditos");
        const TDateTime credito = linha.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        if (ocorrencia == 3 || ocorrencia == 16 || ocorrencia == 18) {
            for (int p = 383; p <= 391; p += 2) {
                const std::string codigo = Campo(linha, p, 2);
                if (codigo == "  " || codigo.empty()) continue;
                t.MotivoRejeicaoComando.Add(codigo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, Trim(codigo)));
            }
        }
    });
}

// --- CNAB 240 ------------------------------------------------------------------------------------

namespace {

// Placeholder of the sequence number of a segment, replaced by the trailer.
const std::string kSequencia = "*****";

std::string Inscricao(TREVuPessoa tipo) {
    return tipo == TREVuPessoa::pFisica ? "1" : tipo == TREVuPessoa::pJuridica ? "2" : "9";
}

}  // namespace

std::string TREVuBanrisul::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const bool novo = m_layoutVersaoArquivo >= 103;
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string arquivo =
        "04100000" + Brancos(9) + Inscricao(c.TipoInscricao) + CampoNumero(documento, 14, "CNPJ/CPF") +
        CampoNumero(OnlyNumber(c.Convenio), 13, "Convênio") + Brancos(7) + "0" +
        CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + Codigo(c.AgenciaDigito, 1) +
        CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + PadRight(Copy(c.ContaDigito, 1, 1), 1, ' ') + " " +
        CampoTexto(c.Nome, 30) + CampoTexto(AnsiUpperCase(REVuBanco().Nome()), 30) + Brancos(10) + "1" +
        FormatDateTime("ddmmyyyyhhnnss", agora) + Num(NumeroRemessa, 6, "Número da remessa") +
        Num(m_layoutVersaoArquivo, 3, "Versão do arquivo") + "00000" + Brancos(69);
    const std::string lote =
        "04100011R01" + (novo ? Brancos(2) : std::string("00")) + Num(m_layoutVersaoLote, 3, "Versão do lote") + " " +
        Inscricao(c.TipoInscricao) + CampoNumero(documento, 15, "CNPJ/CPF") +
        CampoNumero(novo ? LetrasEDigitosMaiusculos(c.Convenio) : OnlyNumber(c.Convenio), 13, "Convênio") + Brancos(7) +
        CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + PadRight(Copy(c.AgenciaDigito, 1, 1), 1, ' ') +
        CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + PadRight(Copy(c.ContaDigito, 1, 1), 1, ' ') + " " +
        CampoTexto(c.Nome, 30) + Brancos(80) + Num(NumeroRemessa, 8, "Número da remessa") +
        FormatDateTime("ddmmyyyy", agora) + (novo ? Brancos(8) : Zeros(8)) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBanrisul::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const TDateTime venc = ATitulo.Vencimento();
    const bool novo = m_layoutVersaoArquivo >= 103;

    std::string movimento = "01";
    switch (ATitulo.OcorrenciaOriginal().Tipo) {
    case toRemessaBaixar: movimento = "02"; break;
    case toRemessaConcederAbatimento: movimento = "04"; break;
    case toRemessaCancelarAbatimento: movimento = "05"; break;
    case toRemessaAlterarVencimento: movimento = "06"; break;
    case toRemessaProtestar: movimento = "09"; break;
    case toRemessaAlterarJurosMora: movimento = "12"; break;
    case toRemessaAlterarMulta: movimento = "14"; break;
    case toRemessaCancelarInstrucaoProtestoBaixa: movimento = "18"; break;
    case toRemessaCancelarInstrucaoProtesto: movimento = "19"; break;
    case toRemessaOutrasOcorrencias: movimento = "31"; break;
    default: break;
    }
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "02"}, {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"LC", "07"}, {"NP", "12"},
        {"PC", "22"}, {"CC", "31"}, {"BDP", "32"}, {"OUTROS", "99"}};
    std::string especie = "02";
    for (const auto& [sigla, codigo] : kEspecies)
        if (Trim(ATitulo.EspecieDoc) == sigla) especie = codigo;
    std::string carteira = "1", contrato;
    switch (ATitulo.CaracTitulo) {
    case TREVuCaracTitulo::tcSimples: contrato = "805076"; break;
    case TREVuCaracTitulo::tcVinculada: carteira = "2"; break;
    case TREVuCaracTitulo::tcCaucionada: carteira = "3"; break;
    case TREVuCaracTitulo::tcDescontada: carteira = "4"; contrato = "603015"; break;
    default: break;
    }

    std::string protesto = "000";
    if (DataDefinida(ATitulo.DataProtesto())) {
        const std::string dias = Num(std::llabs(Dia(ATitulo.DataProtesto()) - Dia(venc)), 2, "Dias de protesto");
        if (dias != "00") protesto = "1" + dias;
    }
    if (novo && ATitulo.CodigoNegativacao == TREVuCodigoNegativacao::cnNaoProtestar) protesto = "300";

    const std::string instrucao2 = Trim(ATitulo.Instrucao2);
    if (!instrucao2.empty() && instrucao2 != "0" && instrucao2 != "1" && instrucao2 != "2")
        throw Exception("Código de Baixa/Devolução informado incorretamente!");
    if (instrucao2.empty()) ATitulo.Instrucao2 = Depois(ATitulo.DataBaixa, venc) ? "1" : " ";
    // A numeric field: "0" without a write-off instruction.
    const std::string codigoBaixa = Copy(Trim(ATitulo.Instrucao2).empty() ? "0" : Trim(ATitulo.Instrucao2), 1, 1);
    const std::string diasBaixa = DataDefinida(ATitulo.DataBaixa)
                                      ? Num(std::llabs(Dia(ATitulo.DataBaixa) - Dia(venc)), 3, "Dias para baixa")
                                      : Brancos(3);

    std::string juros = Zeros(24);
    if (!novo) {
        if (DataDefinida(ATitulo.DataMoraJuros))
            juros = "1" + Data8(ATitulo.DataMoraJuros) + CampoValor(Dinheiro(ATitulo.ValorMoraJuros), 15, "Juros");
    } else {
        juros = "3" + Zeros(23);
        const int tipo = ATitulo.CodigoMora() == "1" ? 1 : ATitulo.CodigoMora() == "2" ? 2 : 3;
        if (ATitulo.CaracTitulo != TREVuCaracTitulo::tcDescontada && ATitulo.ValorMoraJuros > 0 && tipo != 3) {
            if (tipo == 2 && ATitulo.ValorMoraJuros > 99.99)
                throw Exception("Percentual ValorMoraJuros não pode ser maior que 99,99% !");
            juros = std::to_string(tipo) + Data8(ATitulo.DataMoraJuros) +
                    CampoValor(Dinheiro(ATitulo.ValorMoraJuros), 15, "Juros");
        }
    }
    const bool desconto = ATitulo.ValorDesconto > Currency();
    const bool comData = DataDefinida(ATitulo.DataDesconto);
    std::string distribuicao = "0";
    if (novo)
        distribuicao = !c.PIX().Chave.empty() ? "P"
                       : c.IdentDistribuicao == TREVuIdentDistribuicao::tbClienteDistribui ? "2"
                                                                                            : "1";
    const std::string inicio = "04100013" + kSequencia;

    const std::string p =
        inicio + "P " + movimento + CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + Codigo(c.AgenciaDigito, 1) +
        CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + Codigo(c.ContaDigito, 1) + " " +
        CampoNumero(OnlyNumber(MontarCampoNossoNumero(ATitulo)), 10, "Nosso número") + Brancos(10) + carteira + "1" +
        (novo ? "1" : "0") + (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1") + distribuicao +
        CampoTexto(ATitulo.NumeroDocumento, 15) + Data8(venc) +
        CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "000000" + especie +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(ATitulo.DataProcessamento) + juros +
        (desconto ? (comData ? "1" : "3") : "0") + (desconto && comData ? Data8(ATitulo.DataDesconto) : Zeros(8)) +
        (desconto ? CampoValor(ATitulo.ValorDesconto, 15, "Desconto") : Zeros(15)) +
        CampoValor(ATitulo.ValorIOF, 15, "IOF") + CampoValor(ATitulo.ValorAbatimento, 15, "Abatimento") +
        CampoTexto(ATitulo.SeuNumero.empty() ? ATitulo.NumeroDocumento : ATitulo.SeuNumero, 25) + protesto +
        codigoBaixa + diasBaixa + "09" + (novo ? CampoNumero(contrato, 10, "Contrato") + "1" : Zeros(10) + " ");

    const std::string q = inicio + "Q " + movimento + Inscricao(s.Pessoa) +
                          CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do sacado") +
                          CampoTexto(s.NomeSacado, 40) +
                          CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                          CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP") +
                          CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + Zeros(16) + Brancos(40) + "000" + Brancos(28);
    std::string registros = p + "\r\n" + q;

    if (ATitulo.PercentualMulta > 0) {
        const long long multa = ATitulo.MultaValorFixo ? std::llround(ATitulo.PercentualMulta * 100)
                                                       : std::llround(ATitulo.PercentualMulta * 10) * 10;
        registros += "\r\n" + inicio + "R " + movimento + Zeros(48) + (ATitulo.MultaValorFixo ? "1" : "2") +
                     DefineDataMulta(ATitulo, "ddmmyyyy") + Num(multa, 15, "Multa") + Brancos(90) +
                     (novo ? Brancos(20) + Zeros(16) + " " + Zeros(12) + Brancos(2) + "0" + Brancos(9)
                           : Zeros(28) + Brancos(33));
        ++iQtdSegmentoR;
    }
    if (!c.PIX().Chave.empty()) {
        registros += "\r\n" + inicio + "Y " + movimento + "04" + Brancos(61) + "5" + Brancos(159);
        ++iQtdSegmentoY;
    }
    TREVuListadeNFes& notas = ATitulo.ListaDadosNFe();
    if (novo && notas.Count() > 0 && notas.Objects(0).ValorNFe > Currency()) {
        auto nota = [](const TREVuDadosNFe& n) {
            return CampoTexto(n.NumNFe, 15) + CampoValor(n.ValorNFe, 15, "Valor da NF-e") + Data8(n.EmissaoNFe) +
                   CampoTexto(n.ChaveNFe, 44);
        };
        registros += "\r\n" + inicio + "Y " + movimento + "52" + nota(notas.Objects(0)) +
                     (notas.Count() > 1 ? nota(notas.Objects(1)) : Brancos(15) + Zeros(67)) + Brancos(57);
        ++iQtdSegmentoY;
    }
    return registros;
}

std::string TREVuBanrisul::GerarRegistroTrailler240(TStringList& aRemessa) {
    Currency total;
    int sequencia = 0;
    for (int i = 0; i < aRemessa.Count(); ++i) {
        std::string item = aRemessa[i];
        // The segment P's own amount, written by this layout as 15 digits.
        if (Campo(item, 14, 1) == "P") total += Currency::FromScaled(StrToInt64Def(Campo(item, 86, 15), 0), 2);
        for (std::size_t pos; (pos = item.find(kSequencia)) != std::string::npos;)
            item.replace(pos, kSequencia.size(), Num(++sequencia, 5, "Sequência do registro"));
        aRemessa[i] = item;
    }
    // The batch holds every record of the list but the file header, and its own trailer.
    const int registros = RegistrosRemessa(aRemessa);
    iQtdSegmentoR = iQtdSegmentoY = 0;
    const std::string lote = "04100015" + Brancos(9) + Num(registros, 6, "Registros do lote") +
                             Num(aRemessa.Count() - 1, 6, "Títulos do lote") + CampoValor(total, 17, "Total do lote") +
                             (m_layoutVersaoLote >= 60 ? Zeros(69) + Brancos(125) : Zeros(77) + Brancos(117));
    const std::string arquivo = "04199999" + Brancos(9) + "000001" + Num(registros + 2, 6, "Registros do arquivo") +
                                "000000" + Brancos(205);
    return lote + "\r\n" + arquivo;
}

void TREVuBanrisul::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    const std::string arquivo = "\"" + boleto.NomeArqRetorno + "\"";
    if (ARetorno.Count() < 2) throw Exception(arquivo + " não é um arquivo de retorno do(a) " + AnsiUpperCase(m_nome));
    const TRegistroRetorno l1(ARetorno, 0);
    const TRegistroRetorno l2(ARetorno, 1);
    if (StrToInt(Campo(l1, 1, 3)) != 41)
        throw Exception(arquivo + " não é um arquivo de retorno do(a) " + AnsiUpperCase(m_nome));
    const bool cpf = Campo(l1, 18, 1) == "1";
    const std::string nome = Trim(Campo(l1, 73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(Campo(l2, 20, 14));
    const std::string convenio = Trim(Campo(l2, 34, 13));
    const std::string agencia = Trim(Campo(l2, 54, 5));
    const std::string agenciaDigito = Trim(Campo(l2, 59, 1));
    const std::string conta = Trim(Campo(l2, 60, 12));
    const std::string contaDigito = Trim(Campo(l2, 72, 1));
    boleto.NumeroArquivo = static_cast<int>(l1.Numero(158, 6, "número do arquivo"));
    boleto.DataArquivo = l1.Data8(144, "data de geração do arquivo");
    boleto.DataCreditoLanc = l2.Data8(200, "data do crédito");

    std::vector<std::string> falhas;
    try {
        ValidarDadosRetorno(agencia, conta, documento);
        c.Nome = nome;
        c.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        c.SetCNPJCPF(documento);
        c.Convenio = convenio;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        boleto.ListadeBoletos().Clear();

        for (int i = 2; i < ARetorno.Count() - 3; ++i) {
            const TRegistroRetorno t1(ARetorno, i);
            if (Campo(t1, 8, 1) != "3" || Campo(t1, 14, 1) != "T") continue;
            try {
                if (i + 2 >= ARetorno.Count() || Campo(ARetorno[i + 1], 14, 1) != "U")
                    t1.Recusar("segmento T sem o seu segmento U");
                const TRegistroRetorno u(ARetorno, i + 1);
                TREVuTitulo& t = boleto.CriarTituloNaLista();
                const std::string ocorrencia = Campo(t1, 16, 2);
                t.OcorrenciaOriginal().Tipo =
                    CodOcorrenciaToTipo(ocorrencia == "AB" ? 999 : static_cast<int>(t1.Numero(16, 2, "código de movimento")));
                t.SetCarteira(Campo(t1, 58, 1));
                t.SetNossoNumeroRetorno(Trim(Campo(t1, 38, m_tamanhoMaximoNossoNum)));
                t.NumeroDocumento = Trim(Campo(t1, 59, 15));
                t.SetVencimento(t1.Data8(74, "vencimento"));
                t.SetValorDocumento(t1.Valor(82, 15, "valor do título"));
                const std::string seuNumero = Campo(t1, 106, 25);
                t.SeuNumero = Trim(seuNumero).empty() ? t.NumeroDocumento : seuNumero;
                const std::string tipo = Campo(t1, 133, 1);
                t.Sacado().Pessoa = tipo == "1" ? TREVuPessoa::pFisica : tipo == "2" ? TREVuPessoa::pJuridica : TREVuPessoa::pOutras;
                t.Sacado().CNPJCPF = t.Sacado().Pessoa == TREVuPessoa::pFisica     ? Campo(t1, 138, 11)
                                   : t.Sacado().Pessoa == TREVuPessoa::pJuridica ? Campo(t1, 135, 14)
                                                                               : Campo(t1, 134, 15);
                t.Sacado().NomeSacado = Trim(Campo(t1, 149, 40));
                t.ValorDespesaCobranca = t1.Valor(199, 15, "tarifa");
                for (int p = 214; p <= 222; p += 2) {
                    const std::string codigo = Campo(t1, p, 2);
                    if (codigo == "  " || codigo.empty()) continue;
                    t.MotivoRejeicaoComando.Add(codigo);
                    t.DescricaoMotivoRejeicaoComando.Add(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, Trim(codigo)));
                }
                LerValoresSegmentoU(u, t);
                t.DataOcorrencia = u.Data8(138, "data da ocorrência");
                t.DataCredito = u.Data8(146, "data do crédito");
                const std::string& y = ARetorno[i + 2];
                if (Campo(y, 14, 1) == "Y") {
                    const std::string url = Trim(Campo(y, 82, 77));
                    if (!url.empty()) t.QrCode().PIXQRCodeDinamico(url, Trim(Campo(y, 159, 35)), t);
                }
            } catch (const Exception& e) {
                falhas.push_back(" - " + e.Message());
            }
        }
    } catch (const Exception&) {
        throw Exception("Não foi possível realizar a leitura do arquivo de retorno " + arquivo + " do(a) " +
                        AnsiUpperCase(m_nome));
    }
    if (!falhas.empty()) {
        std::string mensagem = "No arquivo de retorno " + arquivo +
                               ", não foi possível realizar a leitura do(s) seguinte(s) título(s):";
        for (const std::string& f : falhas) mensagem += "\r\n" + f;
        throw Exception(mensagem);
    }
}
