// The records, codes and return reader Banco Sofisa's layouts of 637 and through Santander share.

#include "payments/boleto/bancos/REVuBancoSofisaBase.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <utility>

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasSofisaBase[] = {
    {2, Oc::toRetornoEntradaConfirmadaNaCip, "Entrada Confirmada"},
    {3, Oc::toRetornoRemessaRejeitada, "Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "Liquidação Normal"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, Oc::toRetornoLiquidado, "Liquidação Normal"},
    {12, Oc::toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, "Baixa Rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
    {19, Oc::toRetornoConfInstrucaoProtesto, "Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoConfInstrucaoSustacaoProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, Oc::toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, Oc::toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, Oc::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, Oc::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes"},
    {40, Oc::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes"},
    {43, Oc::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
};

// Each list's entries begin with the reason's code and a blank.
const char* const kEntradaRejeitada[] = {
    "03 CEP inválido - Não temos cobrador - Cobrador não Localizado",
    "04 Sigla do Estado inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "06 Código do Banco inválido",
    "08 Nome do sacado não informado",
    "10 Logradouro não informado",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Valor de IOF não numérico",
    "21 Movimento para título não cadastrado no sistema",
    "22 Valor de desconto + abatimento maior que o valor do título",
    "25 CNPJ ou CPF do sacado inválido (aceito com restrições)",
    "26 Espécie de documento inválida",
    "27 Data de emissão do título inválida",
    "28 Seu número não informado",
    "29 CEP é igual a espaço ou zeros; ou não numérico",
    "30 Valor do título não numérico ou inválido",
    "36 Valor de permanência (mora) não numérico",
    "37 Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título",
    "38 Valor de desconto/abatimento não numérico ou inválido",
    "39 Valor de abatimento não numérico",
    "42 Título já existente em nossos registros. Nosso número não aceito",
    "43 Título enviado em duplicidade nesse movimento",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "46 Título enviado fora da faixa de Nosso Número, estipulada para o cliente",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "52 Sacador/Avalista não informado",
    "53 Prazo de vencimento do título excede ao da contratação",
    "54 Banco informado não é nosso correspondente 140-142",
    "55 Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas",
    "56 Nosso número no correspondente não foi informado",
    "57 Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para protesto inválido",
    "58 Entradas Rejeitadas - Reprovado no Represamento para Análise",
    "60 CNPJ/CPF do sacado inválido - título recusado",
    "87 Excede Prazo máximo entre emissão e vencimento",
    "AA Serviço de cobrança inválido",
    "AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros",
    "AE Título não possui abatimento",
    "AG Movimento não permitido - Título à vista ou contra apresentação",
    "AH Cancelamento de valores inválidos",
    "AI Nossa carteira inválida",
    "AJ Modalidade com bancos correspondentes inválida",
    "AK Título pertence a outro cliente",
    "AL Sacado impedido de entrar nesta cobrança",
    "AT Valor pago inválido",
    "AU Data da ocorrência inválida",
    "AV Valor da tarifa de cobrança inválida",
    "AX Título em pagamento parcial",
    "AY Título deve estar em aberto e vencido para acatar protesto",
    "BA Banco correspondente recebedor não é o cobrador atual",
    "BB Título deve estar em cartório para baixar",
    "BC Análise gerencial - sacado inválido para operação de crédito",
    "BD Análise gerencial - sacado inadimplente",
    "BE Análise gerencial - sacado difere do exigido",
    "BF Análise gerencial - vencimento excede o prazo da operação",
    "BG Análise gerencial - sacado com baixa liquidez",
    "BH Análise gerencial - sacado excede a concentração",
    "CC Valor de IOF incompatível com a espécie do documento",
    "CD Efetivação de protesto sem agenda válida",
    "CE Título não aceito - pessoa física",
    "CF Excede prazo máximo da entrada ao vencimento",
    "CG Título não aceito - por análise gerencial",
    "CH Título em espera - em análise pelo banco",
    "CJ Análise gerencial - vencimento do título abaixo do prazo mínimo",
    "CK Análise gerencial - vencimento do título acima do prazo máximo",
    "CS Título rejeitado pela checagem de duplicatas",
    "DA Análise gerencial - Entrada de título descontado com limite cancelado",
    "DB Análise gerencial - Entrada de título descontado com limite vencido",
    "DC Análise gerencial - cedente com limite cancelado",
    "DD Análise gerencial - cedente é sacado e teve seu limite cancelado",
    "DE Análise gerencial - apontamento no Serasa",
    "DG Endereço sacador/avalista não informado",
    "DH CEP do sacador/avalista não informado",
    "DI Cidade do sacador/avalista não informada",
    "DJ Estado do sacador/avalista inválido ou não informado",
    "DM Cliente sem código de flash cadastrado no cobrador",
    "DN Título descontado com prazo zero - recusado",
    "DP Data de referência menor que a data de emissão do título",
    "DT Nosso número do correspondente não deve ser informado",
    "EB HSBC não aceita endereço de sacado com mais de 38 caracteres",
    "G1 Endereço do sacador incompleto (lei 12.039)",
    "G2 Sacador impedido de movimentar",
    "G3 Concentração de CEP não permitida",
    "G4 Valor do título não permitido",
    "HA Serviço e modalidade incompatíveis",
    "HB Inconsistências entre registros título e sacador",
    "HC Ocorrência não disponível",
    "HD Título com aceite",
    "HF Baixa liquidez do sacado",
    "HG Sacado informou que não paga boletos",
    "HH Sacado não confirmou a nota fiscal",
    "HI Checagem prévia não efetuada",
    "HJ Sacado desconhece compra e nota fiscal",
    "HK Compra e nota fiscal canceladas pelo sacado",
    "HL Concentração além do permitido pela área de crédito",
    "HM Vencimento acima do permitido pelo área de crédito",
    "HN Excede o percentual de liquidez estipulado",
    "IX Título de cartão de crédito não aceita instruções",
    "JB Título de cartão de crédito inválido para o produto",
    "JC Produto somente para cartão de crédito",
    "JH Cobrança direta com operação de desconto automático",
    "JI Espécie de Documento incompatível para produto de Cartão de Crédito",
};

const char* const kBaixaRejeitada[] = {
    "05 Solicitação de baixa para título já baixado ou liquidado",
    "06 Solicitação de baixa para título não registrado no sistema",
    "08 Solicitação de baixa para título em float",
};

const char* const kInstrucaoRejeitada[] = {
    "04 Data de vencimento não numérica ou inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Campo livre não informado",
    "21 Título não registrado no sistema",
    "22 Título baixado ou liquidado",
    "26 Espécie de documento inválida",
    "27 Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório",
    "28 Título tem instrução de cartório ativa",
    "29 Título não tem instrução de carteira ativa",
    "30 Existe instrução de não protestar, ativa para o título",
    "36 Valor de permanência (mora) não numérico",
    "37 Título Descontado - Instrução não permitida para a carteira",
    "38 Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa",
    "39 Título em cartório",
    "40 Instrução recusada - Reprovado no Represamento para Análise",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "53 Prazo de vencimento do título excede ao da contratação",
    "57 Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para protesto "
    "inválido.",
    "AA Serviço de cobrança inválido",
    "AE Título não possui abatimento",
    "AG Movimento não permitido - Título à vista ou contra apresentação",
    "AH Cancelamento de valores inválidos",
    "AI Nossa carteira inválida",
    "AK Título pertence a outro cliente",
    "AU Data da ocorrência inválida",
    "AY Título deve estar em aberto e vencido para acatar protesto",
    "CB Título possui protesto efetivado/a efetivar hoje",
    "CT Título já baixado",
    "CW Título já transferido",
    "DO Título em Prejuízo",
    "JK Produto não permite alteração de valor de título",
    "JQ Título em Correspondente - Não alterar Valor",
    "JS Título possui Descontos/Abto/Mora/Multa",
    "JT Título possui Agenda de Protesto/Devolução",
    "99 Ocorrência desconhecida na remessa",
};

std::span<const char* const> ListaDe(Oc tipo) {
    switch (tipo) {
    case Oc::toRetornoRemessaRejeitada: return kEntradaRejeitada;
    case Oc::toRetornoBaixaRejeitada: return kBaixaRejeitada;
    case Oc::toRetornoInstrucaoRejeitada: return kInstrucaoRejeitada;
    default: return {};
    }
}

std::string CodigoMovimento(TREVuTipoOcorrencia tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "18";
    case Oc::toRemessaNaoProtestar: return "10";
    default: return "01";
    }
}

TREVuTipoOcorrencia TipoMovimento(int codigo) {
    switch (codigo) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 7: return Oc::toRemessaAlterarControleParticipante;
    case 8: return Oc::toRemessaAlterarNumeroControle;
    case 9: return Oc::toRemessaProtestar;
    case 18: return Oc::toRemessaCancelarInstrucaoProtesto;
    case 98: return Oc::toRemessaNaoProtestar;
    default: return Oc::toRemessaRegistrar;
    }
}

}  // namespace

TREVuBancoSofisaBase::TREVuBancoSofisaBase(TREVuBanco& owner, std::string recusaRetorno240)
    : TREVuBancoClass(owner), m_recusaRetorno240(std::move(recusaRetorno240)) {}

std::string TREVuBancoSofisaBase::DiasAposVencimento(const TREVuTitulo& ATitulo, TDateTime data, const char* campo) {
    if (!DataDefinida(data) || data.Value() <= ATitulo.Vencimento().Value()) return "00";
    return CampoNumero(std::to_string(DiasEntre(ATitulo.Vencimento(), data)), 2, campo);
}

std::string TREVuBancoSofisaBase::MontarDetalhe(TREVuTitulo& ATitulo, const TCamposBanco& banco, int sequencia) {
    TREVuTitulo& t = ATitulo;
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    // A percentage with four decimals, or a fixed amount in cents.
    const long long multa = std::llrint(t.PercentualMulta * (t.MultaValorFixo ? 100.0 : 10000.0));
    const std::string nomeAvalista = s.SacadoAvalista.NomeAvalista.empty() ? c.Nome : s.SacadoAvalista.NomeAvalista;
    return "1" + std::string(c.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
           CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
           CampoTexto(Trim(c.CodigoTransmissao), 20) + CampoTexto(t.SeuNumero, 25) + PadRight(banco.nossoNumero, 27) +
           (t.PercentualMulta > 0 ? "2" : "0") + CampoNumero(std::to_string(multa), 13, "Multa") +
           DiasAposVencimento(t, t.DataMulta, "Dias de multa") + Brancos(2) + PadRight(banco.codigoCarteira, 1) +
           CodigoMovimento(t.OcorrenciaOriginal().Tipo) + CampoTexto(banco.numeroDocumento, 10) +
           Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + PadRight(banco.banco, 8) +
           PadLeft(TextoRemessa(banco.especie), 2, ' ') + "N" + Data6(t.DataDocumento) + PadRight(banco.instrucoes, 4) +
           CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + PadRight(banco.dataDesconto, 6) +
           CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
           CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(t) +
           CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
           Brancos(10) + CampoTexto(Trim(s.Logradouro + " " + s.Numero), 40) + CampoTexto(s.Bairro, 12) +
           CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
           CampoTexto(nomeAvalista, 30) + Brancos(10) + DiasAposVencimento(t, t.DataProtesto(), "Dias de protesto") +
           "0" + CampoNumero(IntToStr(sequencia), 6, "Sequência do registro") + ChaveNFeAposRegistro(t);
}

const char* TREVuBancoSofisaBase::EspecieDoCodigo(int codigo) {
    switch (codigo) {
    case 1: return "DM";
    case 2: return "NP";
    case 3: return "CH";
    case 4: return "LC";
    case 5: return "RC";
    case 8: return "AS";
    case 12: return "DS";
    case 31: return "CC";
    case 99: return "OU";
    default: return nullptr;
    }
}

std::span<const TOcorrenciaRetorno> TREVuBancoSofisaBase::Ocorrencias() { return kOcorrenciasSofisaBase; }

std::string TREVuBancoSofisaBase::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) throw Exception("c240 não implementado!");
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasSofisaBase, TipoOcorrencia);
    if (codigo.empty()) throw Exception("Código de tipo de ocorrência indeterminado!");
    return codigo;
}

TREVuTipoOcorrencia TREVuBancoSofisaBase::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return TipoMovimento(CodOcorrencia);
}

std::string TREVuBancoSofisaBase::MotivoRejeicao(TREVuTipoOcorrencia tipo, const std::string& codigo,
                                                 const char* naoReconhecido) {
    const std::span<const char* const> lista = ListaDe(tipo);
    if (lista.empty()) return {};
    for (const char* entrada : lista)
        if (codigo.size() == 2 && std::string_view(entrada).substr(0, 3) == codigo + " ") return entrada;
    return naoReconhecido;
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoSofisaBase::GerarRegistroHeader400(int, TStringList& aRemessa) {
    vTotalTitulos = Currency();
    aRemessa.Add(MontarHeader400SemNumero("637", "BANCO SOFISA SA", Cedente().CodigoTransmissao));
}

std::string TREVuBancoSofisaBase::GerarRegistroHeader240(int) {
    throw Exception("Não permitido para o layout deste banco.");
}

void TREVuBancoSofisaBase::TituloRemetido(TREVuTitulo&) {}

void TREVuBancoSofisaBase::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    // Both records are built before either is added, or the title changed: a refused field leaves
    // both as they were.
    const int linhas = aRemessa.Count();
    const std::string detalhe = MontarDetalhe(ATitulo, CamposBanco(ATitulo), linhas + 1);
    const std::string mensagem =
        ATitulo.Mensagem.Count() > 0 ? MontarRegistroMensagem69(ATitulo.Mensagem, 5, linhas + 2) : "";
    TituloRemetido(ATitulo);
    aRemessa.Add(detalhe);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
    vTotalTitulos += ATitulo.ValorDocumento();
}

std::vector<int> TREVuBancoSofisaBase::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c240) return TREVuBancoClass::LargurasRegistroRemessa(ALayout);
    return {400, 444};
}

// --- Return ----------------------------------------------------------------------------------------

void TREVuBancoSofisaBase::ConferirRetorno(const TStringList& ARetorno) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) throw Exception(m_recusaRetorno240);
    TREVuBancoClass::ConferirRetorno(ARetorno);
}

void TREVuBancoSofisaBase::LerRetorno240(TStringList&) { throw Exception(m_recusaRetorno240); }

void TREVuBancoSofisaBase::LerRetornoSofisa(TStringList& ARetorno, const TLeitura& leitura) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    const TDateTime data = header.Data6(95, "data do arquivo");
    boleto.DataCreditoLanc = data;
    if (leitura.leNumeroArquivo) boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    boleto.DataArquivo = data;
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        // "00" and the "01" the remittance writes both mean a CPF.
        const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) <= 1;
        const std::string documento = cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
        const std::string agencia = Trim(primeiro.Campo(169, 4));
        ValidarDadosRetorno(agencia, "", documento);
        // The beneficiary is the component's own unless the file is to name it.
        if (boleto.LeCedenteRetorno) {
            AssumirDocumento(cedente, cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica, documento);
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.SetAgencia(agencia);
            cedente.AgenciaDigito = primeiro.Campo(173, 1);
            cedente.SetConta("");
            cedente.ContaDigito.clear();
        }
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = leitura.aparaSeuNumero ? Trim(r.Campo(38, 25)) : r.Campo(38, 25);
        t.SetCarteira(r.Campo(108, 1));
        t.SetNossoNumero(r.Campo(63, leitura.tamanhoNossoNumero));
        t.Emissao().NossoNumeroCorrespondente = r.Campo(95, leitura.tamanhoNossoNumeroCorrespondente);
        const int ocorrencia = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        const TDateTime dataOcorrencia = r.Data6(111, "data da ocorrência");
        if (DataDefinida(dataOcorrencia)) t.DataOcorrencia = dataOcorrencia;
        t.NumeroDocumento = r.Campo(117, 10);
        if (ocorrencia > 0) {
            for (int inicio = 378; inicio <= 384; inicio += 2) {
                const std::string motivo = r.Campo(inicio, 2);
                // Blanks end the reasons as "00" does.
                if (Trim(motivo).empty() || motivo == "00") break;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(leitura.motivo(t.OcorrenciaOriginal().Tipo, motivo));
            }
        }
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        if (const char* especie = EspecieDoCodigo(static_cast<int>(campos::NumeroDe(r.Campo(174, 2)))))
            t.EspecieDoc = especie;
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorIOF = r.Valor(215, 13, "valor do IOF");
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = r.Valor(254, 13, "valor recebido");
        const TDateTime credito = r.Data6(386, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}
