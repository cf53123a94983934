// Uniprime's returns: CNAB 400 type 1 details and CNAB 240 segments T and U.

#include "payments/boleto/bancos/REVuBancoUniprime.h"

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;

void AdicionarMotivo(TREVuTitulo& t, const std::string& codigo, const std::string& descricao) {
    t.MotivoRejeicaoComando.Add(codigo);
    t.DescricaoMotivoRejeicaoComando.Add(descricao);
}

}  // namespace

void TREVuBancoUniprime::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigoEmpresa = Trim(header.Campo(27, 20));
    const std::string nome = Trim(header.Campo(47, 30));
    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    boleto.DataCreditoLanc = header.Data6(380, "data do crédito");
    if (!boleto.LeCedenteRetorno && PadLeft(cedente.CodigoCedente, 20, '0') != codigoEmpresa)
        throw Exception("Código da Empresa do arquivo inválido");
    // The header alone is a file without movement.
    if (ARetorno.Count() < 2) {
        boleto.ListadeBoletos().Clear();
        return;
    }

    const TRegistroRetorno primeiro(ARetorno, 1);
    const std::string agencia = Trim(primeiro.Campo(26, m_tamanhoAgencia));
    const std::string conta = Trim(primeiro.Campo(30, m_tamanhoConta));
    const std::string contaDigito = primeiro.Campo(37, 1);
    const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 11;
    const std::string documento = cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
    ValidarDadosRetorno(agencia, conta, "", false);

    cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        try {
            cedente.SetCNPJCPF(documento);
        } catch (const EREVuBoleto&) {
            // A document the beneficiary refuses leaves the one it has.
        }
        cedente.CodigoCedente = codigoEmpresa;
        cedente.Nome = nome;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito.assign(1, '0');  // (assigning "0" trips a false -Wrestrict of GCC 12)
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        const int ocorrencia = static_cast<int>(d.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        nordeste::LerMotivos400(d, t, ocorrencia, *this);
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(d, t);
        // The carteira first: it enters the nosso número's digit.
        t.SetCarteira(d.Campo(22, 3));
        t.SetNossoNumero(d.Campo(71, 11));
        const TDateTime credito = d.Data6(296, "data do crédito");
        if (campos::DataDefinida(credito)) t.DataCredito = credito;
    });
}

void TREVuBancoUniprime::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));
    boleto.DataArquivo = header.Data8(144, "data de geração do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    const std::string convenio = Trim(header.Campo(33, 20));
    if (!boleto.LeCedenteRetorno && LetrasEDigitosMaiusculos(cedente.CNPJCPF()) != documento)
        throw Exception("CNPJ\\CPF do arquivo inválido");
    const TREVuPessoa tipoInscricao = campos::NumeroDe(header.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica
                                                                                 : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        cedente.TipoInscricao = tipoInscricao;
        cedente.SetCNPJCPF(documento);
        cedente.Nome = nome;
        cedente.Convenio = convenio;
    }
    cedente.TipoInscricao = tipoInscricao;

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* atual = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(8, 1) != "3") continue;
        if (r.Campo(14, 1) == "T") {
            TREVuTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            t.SeuNumero = r.Campo(106, 25);
            t.NumeroDocumento = r.Campo(59, 15);
            t.SetCarteira(r.Campo(58, 1));
            t.SetVencimento(r.Data8(74, "vencimento"));
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.SetNossoNumero(r.Campo(38, 11));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência")));
            for (int inicio = 214; inicio <= 222; inicio += 2) {
                const std::string motivo = r.Campo(inicio, 2);
                if (Trim(motivo).empty()) continue;
                AdicionarMotivo(t, motivo,
                                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo,
                                                             static_cast<int>(r.Numero(inicio, 2, "motivo da ocorrência"))));
            }
            continue;
        }
        if (!atual) continue;  // a segment before any T
        TREVuTitulo& t = *atual;
        t.ValorMoraJuros = r.Valor(18, 15, "juros de mora").ToDouble();
        t.ValorDesconto = r.Valor(33, 15, "valor do desconto");
        t.ValorAbatimento = r.Valor(48, 15, "valor do abatimento");
        t.ValorIOF = r.Valor(63, 15, "valor do IOF");
        t.ValorRecebido = r.Valor(78, 15, "valor pago");
        t.ValorOutrasDespesas = r.Valor(108, 15, "outras despesas");
        t.ValorOutrosCreditos = r.Valor(123, 15, "outros créditos");
        t.DataOcorrencia = r.Data8(138, "data da ocorrência");
        t.DataCredito = r.Data8(146, "data do crédito");
    }
}
