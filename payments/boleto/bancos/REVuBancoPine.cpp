// Banco Pine: identity, the nosso-número digit, barcode and printed fields, the CNAB 400
// remittance (detail, message, guarantor and NF-e records) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoPine.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoPine, cobBancoPine);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasPine[] = {
    {2, Oc::toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {1, Oc::toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "Liquidação Normal"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, Oc::toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido liquidado"},
    {12, Oc::toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, "Baixa Rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, Oc::toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, Oc::toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, Oc::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, Oc::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "Débito de Tarifas/Custas – Correspondentes"},
    {40, Oc::toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, Oc::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
    {96, Oc::toRetornoTarifaInstrucao, "Tarifa Sobre Instruções – Mês anterior"},
    {97, Oc::toRetornoTarifaMensalBaixasCarteira, "Tarifa Sobre Baixas – Mês Anterior"},
};

struct TMotivo {
    int codigo;
    const char* texto;
};

const TMotivo kBaixaRejeitada[] = {
    {5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, "06-Solicitação de baixa para título não registrado no sistema"},
    {8, "08-Solicitação de baixa para título em float"},
};

const TMotivo kInstrucaoRejeitada[] = {
    {4, "04-Data de vencimento não numérica ou inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Campo livre não informado"},
    {21, "21-Título não registrado no sistema"},
    {22, "22-Título baixado ou liquidado"},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, "28-Título tem instrução de cartório ativa"},
    {29, "29-Título não tem instrução de carteira ativa"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {38, "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, "39-Título em cartório"},
    {40, "40-Instrução recusada – cobrança vinculada / caucionada"},
    {44, "44-Código da Instrução Inválida"},
    {51, "51-Título já está protestado"},
    {53, "53-Instrução de protesto recusada: título sem endereço de sacado"},
    {57, "57-Remessa contendo duas instruções incompatíveis"},
    {99, "99-Ocorrência desconhecida na remessa."},
};

const TMotivo kEntradaRejeitada[] = {
    {3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {4, "04-Sigla do Estado inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {6, "06-Código do Banco inválido"},
    {8, "08-Nome do sacado não informado"},
    {10, "10-Logradouro não informado"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Valor de IOF não numérico"},
    {21, "21-Movimento para título não cadastrado no sistema"},
    {22, "22-Valor de desconto + abatimento maior que o valor do título"},
    {25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Data de emissão do título inválida"},
    {28, "28-Seu número não informado"},
    {29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {30, "30-Valor do título não numérico ou inválido"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {39, "39-Valor de abatimento não numérico"},
    {42, "42-Título já existente em nossos registros. Nosso número não aceito "},
    {43, "43-Título enviado em duplicidade nesse movimento"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {52, "52-Sacador/Avalista não informado"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {54, "54-Banco informado não é nosso correspondente 140-142"},
    {55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {56, "56-Nosso número no correspondente não foi informado"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {87, "87-Excede Prazo máximo entre emissão e vencimento"},
};

template <std::size_t N>
const char* MotivoDe(const TMotivo (&tabela)[N], int codigo) {
    for (const auto& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return nullptr;
}

bool TemInstrucao94(const TREVuTitulo& t) { return t.Instrucao1 == "94" || t.Instrucao2 == "94"; }

using campos::Data6;

std::string Sequencia(const TStringList& remessa) {
    return CampoNumero(IntToStr(remessa.Count() + 1), 6, "Sequência do registro");
}

std::string Dias(TDateTime de, TDateTime ate, std::string_view campo) {
    return CampoNumero(IntToStr(std::max<long long>(0, DiasEntre(de, ate))), 2, campo);
}

// The last seven characters of `texto`, zero-filled on the left to seven.
std::string UltimosSete(const std::string& texto) {
    return PadLeft(Length(texto) > 7 ? Copy(texto, Length(texto) - 6, 7) : texto, 7, '0');
}

}  // namespace

TREVuBancoPine::TREVuBancoPine(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_nome = "Pine";
    m_numero = 643;
    m_digito = 2;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 6;
    m_tamanhoCarteira = 3;
}

std::string TREVuBancoPine::GetLocalPagamento() {
    return fCorrespondente ? "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"
                           : "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL";
}

std::string TREVuBancoPine::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() + ATitulo.NossoNumero());
}

std::string TREVuBancoPine::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(ATitulo, PadLeft(OnlyNumber(c.Agencia()), 4, '0') + ATitulo.Carteira() +
                                                     UltimosSete(c.Operacao) + ATitulo.NossoNumero() +
                                                     CalcularDigitoVerificador(ATitulo));
}

std::string TREVuBancoPine::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoPine::MontarCampoCodigoCedente(TREVuTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoPine::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasPine, CodOcorrencia);
    return o ? o->tipo : Oc::toTipoOcorrenciaNenhum;
}

std::string TREVuBancoPine::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasPine, TipoOcorrencia);
}

std::string TREVuBancoPine::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasPine, TipoOcorrencia);
}

std::string TREVuBancoPine::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoBaixaRejeitada) texto = MotivoDe(kBaixaRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoInstrucaoRejeitada) texto = MotivoDe(kInstrucaoRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoRegistroRecusado) texto = MotivoDe(kEntradaRejeitada, CodMotivo);
    return texto ? texto : OutrosMotivos(CodMotivo);
}

std::string TREVuBancoPine::CodigoOcorrenciaRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    switch (TipoOcorrencia) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaNaoProtestar: return "10";
    case Oc::toRemessaSustarProtesto: return "18";
    case Oc::toRemessaAlterarValorTitulo: return "47";
    default: return "01";
    }
}

namespace {
struct TEspecie {
    const char* especie;
    int codigo;
};
const TEspecie kEspecies[] = {{"DM", 1}, {"NP", 2}, {"CH", 3}, {"LC", 4}, {"RE", 5},
                              {"AS", 8}, {"DS", 12}, {"CD", 31}, {"OU", 99}};
}  // namespace

std::string TREVuBancoPine::EspecieDocToCodigo(const std::string& EspecieDoc) {
    const std::string especie = Trim(EspecieDoc);
    for (const auto& e : kEspecies)
        if (especie == e.especie) return PadLeft(IntToStr(e.codigo), 2, '0');
    return especie;
}

std::string TREVuBancoPine::CodigoToEspecieDoc(int Codigo) {
    for (const auto& e : kEspecies)
        if (Codigo == e.codigo) return e.especie;
    return "OU";
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

std::string TREVuBancoPine::DefineCampoNossoNumeroRemessa(TREVuTitulo& ATitulo) {
    const bool cliente = Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite;
    return (cliente ? CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número") + CalcularDigitoVerificador(ATitulo)
                    : Zeros(11)) +
           Brancos(16);
}

std::string TREVuBancoPine::DefineCodigoResponEmissao(TREVuTitulo&) {
    return Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite ? "D" : "1";
}

std::string TREVuBancoPine::MontarCampoMensagemAvalista(TREVuTitulo& ATitulo) {
    if (!TemInstrucao94(ATitulo)) return CampoTexto(ATitulo.Sacado().SacadoAvalista.NomeAvalista, 40);
    return CampoTexto(ATitulo.Mensagem.Count() > 0 ? ATitulo.Mensagem[0] : std::string(), 40);
}

std::string TREVuBancoPine::MontarRegistroMensagem400(TREVuTitulo& ATitulo, int ARegistro) {
    const TStringList& m = ATitulo.Mensagem;
    // With instruction 94 the first line is in the detail already.
    const int primeira = TemInstrucao94(ATitulo) ? 1 : 0;
    if (m.Count() <= primeira) return {};
    std::string registro = "20";
    for (int i = primeira; i < primeira + 5; ++i) registro += CampoTexto(i < m.Count() ? m[i] : std::string(), 69);
    return registro + Brancos(47) + CampoNumero(IntToStr(ARegistro), 6, "Sequência do registro");
}

void TREVuBancoPine::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero("643", "BANCO PINE"));
}

void TREVuBancoPine::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    std::string multa = "0" + Zeros(13) + "00";
    if (t.PercentualMulta > 0) {
        const bool fixa = t.CodigoMulta == TREVuCodigoMulta::cmValorFixo;
        multa = (fixa ? "1" : "2") + CampoDecimal(fixa ? t.PercentualMulta : t.PercentualMulta * 100, 13, "Multa") +
                (DataDefinida(t.DataMulta) ? Dias(t.Vencimento(), t.DataMulta, "Dias de multa") : "00");
    }
    const bool desconto = t.ValorDesconto > Currency() && DataDefinida(t.DataDesconto);
    const std::string cep = OnlyNumber(s.CEP);
    aRemessa.Add(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.CodigoCedente, 20) + CampoTexto(t.NumeroDocumento, 25) + DefineCampoNossoNumeroRemessa(t) + multa +
        Brancos(2) + DefineCodigoResponEmissao(t) + CodigoOcorrenciaRemessa(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + IntToStr(m_numero) + "00000" +
        // A species outside the table still takes only its two positions.
        CampoTexto(EspecieDocToCodigo(t.EspecieDoc), 2) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        Data6(t.DataDocumento) + CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") +
        CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        (desconto ? Data6(t.DataDesconto) : "000000") + CampoValor(t.ValorDesconto, 13, "Valor do desconto") +
        CampoValor(t.ValorIOF, 13, "Valor do IOF") + CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") +
        (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
        Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        PadLeft(Copy(cep, 1, 8), 8, ' ') + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        MontarCampoMensagemAvalista(t) +
        (DataDefinida(t.DataProtesto()) ? Dias(t.Vencimento(), t.DataProtesto(), "Dias de protesto") : "00") + "0" +
        Sequencia(aRemessa));
    const std::string mensagem = MontarRegistroMensagem400(t, aRemessa.Count() + 1);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
    const TREVuSacadoAvalista& avalista = s.SacadoAvalista;
    if (!fCorrespondente && !Trim(avalista.NomeAvalista).empty())
        aRemessa.Add(MontarRegistroSacadorAvalista400(avalista, avalista.Pessoa == TREVuPessoa::pFisica ? "01" : "02",
                                                      aRemessa.Count() + 1));
    AdicionarRegistrosNFe400(t, 3, aRemessa);
}

std::vector<std::pair<int, int>> TREVuBancoPine::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoPine::LerNossoNumeroRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    ATitulo.SetNossoNumero(campos::Campo(ALinha, 63, 10));
}

void TREVuBancoPine::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    // Pine's files carry 643, also those of the titles collected through Bradesco.
    if (StrToIntDef(Trim(header.Campo(77, 3)), -1) != 643)
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do Banco Pine");
    const std::string codigo = Trim(header.Campo(27, 20));
    const std::string nome = Trim(header.Campo(47, 30));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    TREVuPessoa tipo = TREVuPessoa::pJuridica;
    std::string documento;
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        tipo = campos::NumeroDe(segunda.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        documento = tipo == TREVuPessoa::pFisica ? segunda.Campo(7, 11) : segunda.Campo(4, 14);
    }
    ValidarDadosRetorno("", "", documento);
    if (!boleto.LeCedenteRetorno && codigo != Trim(cedente.CodigoCedente))
        throw Exception("Código da Empresa do arquivo inválido " + codigo + " c:" + cedente.CodigoCedente);
    if (boleto.LeCedenteRetorno) {
        AssumirDocumento(cedente, tipo, documento);
        cedente.CodigoCedente = codigo;
        cedente.Nome = nome;
    }
    cedente.TipoInscricao = tipo;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.NumeroDocumento = r.Campo(38, 25);
        LerNossoNumeroRetorno(r, t);
        t.SetCarteira(r.Campo(83, 3));
        switch (r.Campo(108, 1)[0]) {
        case '1': t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
        case '2': t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
        case '3': t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
        default: t.CaracTitulo = TREVuCaracTitulo::tcDireta; break;
        }
        const int ocorrencia = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        t.SeuNumero = r.Campo(117, 10);
        if (r.Campo(147, 2) != "00") t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.EspecieDoc = CodigoToEspecieDoc(static_cast<int>(campos::NumeroDe(r.Campo(174, 2))));
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorPago = r.Valor(254, 13, "valor pago");
        const Currency juros = r.Valor(267, 13, "juros de mora");
        t.ValorMoraJuros = juros.ToDouble();
        t.ValorRecebido = t.ValorPago + juros;
        if (ocorrencia == 3 || ocorrencia == 15 || ocorrencia == 16) {
            for (int inicio = 378; inicio <= 386; inicio += 2) {
                const int motivo = static_cast<int>(campos::NumeroDe(r.Campo(inicio, 2)));
                if (motivo <= 0) continue;
                t.MotivoRejeicaoComando.Add(r.Campo(inicio, 2));
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
            }
        }
        // 386-387 are also the fifth reason: a credit date that is none reads as no date.
        if (r.Campo(386, 2) != "00") t.DataCredito = campos::Data(r.Campo(386, 2), r.Campo(388, 2), r.Campo(390, 2));
    });
}
