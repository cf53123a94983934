// The bank's return readers: CNAB 240 segments T and U, and the two CNAB 400 variants chosen by
// the length of the beneficiary's convênio.

#include "payments/boleto/bancos/REVuBancoAmazonia.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Campo;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::TRegistroRetorno;

bool CarteiraRegistrada(const std::string& carteira) { return carteira == "001"; }

}  // namespace

// --- CNAB 240 ------------------------------------------------------------------------------------

void TREVuBancoAmazonia::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + ": arquivo de retorno vazio");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));

    const TDateTime dataArquivo = header.Data8(144, "data de geração do arquivo");
    const int numeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    std::string convenio = Trim(header.Campo(33, 20));
    convenio.erase(0, std::min(convenio.find_first_not_of('0'), convenio.size()));

    if (!boleto.LeCedenteRetorno) {
        if (documento != LetrasEDigitosMaiusculos(cedente.CNPJCPF())) throw Exception("CNPJ\\CPF do arquivo inválido");
    }
    boleto.DataArquivo = dataArquivo;
    boleto.NumeroArquivo = numeroArquivo;
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetCNPJCPF(documento);
        cedente.Convenio = convenio;
        cedente.SetAgencia(Trim(header.Campo(53, 5)));
        cedente.AgenciaDigito = Trim(header.Campo(58, 1));
        cedente.SetConta(Trim(header.Campo(59, 12)));
        cedente.ContaDigito = Trim(header.Campo(71, 1));
    }
    cedente.TipoInscricao = header.Campo(18, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;

    boleto.ListadeBoletos().Clear();
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = 20;
    // The nosso-número field as the remittance writes it (positions 38-57): the number without
    // its leading zeros, followed by its check digit unless the beneficiary's convênio has seven
    // characters or the carteira is the registered one (001), then blanks.
    const bool semDigitoConvenio = Cedente().Convenio.size() == 7;
    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& linha, TREVuTitulo& t) {
            t.SeuNumero = linha.Campo(106, 25);
            t.NumeroDocumento = linha.Campo(59, 15);
            t.SetCarteira(linha.Campo(58, 1));
            const TDateTime vencimento = linha.Data8(74, "vencimento");
            if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            std::string numero = TrimRight(linha.Campo(38, 20));
            if (!semDigitoConvenio && !CarteiraRegistrada(t.Carteira()) && numero.size() > 1) numero.pop_back();
            t.SetNossoNumeroRetorno(numero);
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            for (int inicio = 214; inicio <= 222; inicio += 2) {
                const std::string motivo = linha.Campo(inicio, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(NumeroDe(motivo))));
            }
        },
        [&](const TRegistroRetorno& linha, char segmento, TREVuTitulo& t) {
            if (segmento != 'U') return;
            LerValoresSegmentoU(linha, t, true);
            const TDateTime ocorrencia = linha.Data8(138, "data da ocorrência");
            if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = linha.Data8(146, "data do crédito");
            if (DataDefinida(credito)) t.DataCredito = credito;
        },
        TSegmentoUSemT::Recusar);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoAmazonia::LerRetorno400(TStringList& ARetorno) {
    LerRetorno400Convenio(ARetorno, Length(Trim(Cedente().Convenio)) >= 7);
}

void TREVuBancoAmazonia::LerRetorno400Convenio(TStringList& ARetorno, bool longo) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = longo ? 20 : 11;
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + ": arquivo de retorno vazio");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));

    const std::string agencia = Trim(header.Campo(27, 4));
    const std::string agenciaDigito = header.Campo(31, 1);
    const std::string conta = Trim(header.Campo(32, 8));
    const std::string contaDigito = header.Campo(40, 1);
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string codigo = longo ? header.Campo(150, 7) : header.Campo(41, 6);
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(101, 7, "número do arquivo"));

    ValidarDadosRetorno(agencia, conta, "", false);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = agenciaDigito;
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
        cedente.CodigoCedente = codigo;
        cedente.Convenio = codigo;
    }

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string tipo = linha.Campo(1, 1);
        if (!(tipo == "1" || (longo && tipo == "7"))) continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = linha.Campo(longo ? 39 : 38, 25);
        t.NumeroDocumento = linha.Campo(117, 10);
        const std::string codigoTexto = linha.Campo(109, 2);
        const int codigoOcorrencia = static_cast<int>(linha.Numero(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigoOcorrencia);
        t.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        t.SetVencimento(linha.Data6(147, "vencimento"));
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(linha, t);
        t.SetCarteira(linha.Campo(107, 2));
        t.SetNossoNumeroRetorno(longo ? linha.Campo(71, 10) : linha.Campo(63, 11));
        t.ValorDespesaCobranca = linha.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = linha.Valor(189, 13, "outras despesas");
        t.DataCredito = linha.Data6(176, "data do crédito");

        const TREVuTipoOcorrencia tipoOcorrencia = t.OcorrenciaOriginal().Tipo;
        static const int kLiquidacao[] = {5, 6, 7, 8, 15, 46};
        for (int c : kLiquidacao)
            if (c == codigoOcorrencia) {
                t.CodigoLiquidacao = longo ? codigoTexto : std::to_string(codigoOcorrencia);
                t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(tipoOcorrencia);
            }
        if (codigoOcorrencia >= 2 && codigoOcorrencia <= 10) {
            const std::string motivo = longo ? linha.Campo(87, 2) : linha.Campo(81, 2);
            const int numero = longo ? static_cast<int>(NumeroDe(motivo))
                                     : static_cast<int>(linha.Numero(81, 2, "motivo da ocorrência"));
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipoOcorrencia, numero));
        }
    }
}
