// The bank's return readers: CNAB 240 segments T and U, and the two CNAB 400 variants chosen by
// the length of the beneficiary's convênio.

#include "REVuBancoAmazonia.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Campo;
using campos::Data;
using campos::Data6;
using campos::Data8;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::Valor;

// A nosso número field of the file for the title's setter: the bank fills the field with zeros
// on the left, so zeros beyond the title's length are dropped; significant digits are kept and
// refused by the setter when too many.
std::string NossoNumeroDoArquivo(TREVuBancoClass& layout, const TREVuTitulo& titulo, const std::string& campo) {
    std::string numero = OnlyNumber(campo);
    const int tamanho = layout.CalcularTamMaximoNossoNumero(titulo.Carteira(), numero, "");
    while (Length(numero) > tamanho && numero[0] == '0') numero.erase(0, 1);
    return numero;
}

// Gives the layout its nosso-número width back when the reading ends, also by an exception.
class TRestaurarTamanho {
public:
    TRestaurarTamanho(TREVuBancoClass& layout, int tamanho) : m_layout(layout), m_antes(layout.TamanhoMaximoNossoNum()) {
        m_layout.SetTamanhoMaximoNossoNum(tamanho);
    }
    ~TRestaurarTamanho() { m_layout.SetTamanhoMaximoNossoNum(m_antes); }
    TRestaurarTamanho(const TRestaurarTamanho&) = delete;
    TRestaurarTamanho& operator=(const TRestaurarTamanho&) = delete;

private:
    TREVuBancoClass& m_layout;
    int m_antes;
};

}  // namespace

// --- CNAB 240 ------------------------------------------------------------------------------------

void TREVuBancoAmazonia::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + ": arquivo de retorno vazio");
    const std::string& header = ARetorno[0];
    if (StrToIntDef(Campo(header, 1, 3), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);

    const TDateTime dataArquivo = Data(Campo(header, 144, 2), Campo(header, 146, 2), Campo(header, 148, 4));
    const int numeroArquivo = static_cast<int>(NumeroDe(Campo(header, 158, 6)));
    const std::string nome = Trim(Campo(header, 73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(Campo(header, 19, 14));
    std::string convenio = Trim(Campo(header, 33, 20));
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
        cedente.SetAgencia(Trim(Campo(header, 53, 5)));
        cedente.AgenciaDigito = Trim(Campo(header, 58, 1));
        cedente.SetConta(Trim(Campo(header, 59, 12)));
        cedente.ContaDigito = Trim(Campo(header, 71, 1));
    }
    cedente.TipoInscricao = NumeroDe(Campo(header, 18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;

    boleto.ListadeBoletos().Clear();
    const TRestaurarTamanho tamanho(*this, 20);
    const int posicaoNossoNumero = cedente.Convenio.size() == 6 ? 44 : 38;
    TREVuTitulo* titulo = nullptr;
    bool vazia = false;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const std::string& linha = ARetorno[i];
        if (Campo(linha, 8, 1) != "3") continue;
        const std::string segmento = Campo(linha, 14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = Campo(linha, 106, 25);
            t.NumeroDocumento = Campo(linha, 59, 15);
            t.SetCarteira(Campo(linha, 58, 1));
            const TDateTime vencimento = Data8(linha, 74, vazia);
            if (!vazia) t.SetVencimento(vencimento);
            t.SetValorDocumento(Valor(linha, 82, 15));
            t.SetNossoNumero(NossoNumeroDoArquivo(*this, t, Campo(linha, posicaoNossoNumero, 20)));
            t.ValorDespesaCobranca = Valor(linha, 199, 15);
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(NumeroDe(Campo(linha, 16, 2))));
            for (int inicio = 214; inicio <= 222; inicio += 2) {
                const std::string motivo = Campo(linha, inicio, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(NumeroDe(motivo))));
            }
        } else if (segmento == "U" && titulo) {
            TREVuTitulo& t = *titulo;
            t.ValorMoraJuros = Valor(linha, 18, 15).ToDouble();
            t.ValorDesconto = Valor(linha, 33, 15);
            t.ValorAbatimento = Valor(linha, 48, 15);
            t.ValorIOF = Valor(linha, 63, 15);
            t.ValorRecebido = Valor(linha, 78, 15);
            t.ValorOutrasDespesas = Valor(linha, 108, 15);
            t.ValorOutrosCreditos = Valor(linha, 123, 15);
            const TDateTime ocorrencia = Data8(linha, 138, vazia);
            if (!vazia) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = Data8(linha, 146, vazia);
            if (!vazia) t.DataCredito = credito;
        }
    }
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoAmazonia::LerRetorno400(TStringList& ARetorno) {
    LerRetorno400Convenio(ARetorno, Length(Trim(Cedente().Convenio)) >= 7);
}

void TREVuBancoAmazonia::LerRetorno400Convenio(TStringList& ARetorno, bool longo) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRestaurarTamanho tamanho(*this, longo ? 20 : 11);
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + ": arquivo de retorno vazio");
    const std::string& header = ARetorno[0];
    if (StrToIntDef(Campo(header, 77, 3), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);

    const std::string agencia = Trim(Campo(header, 27, 4));
    const std::string agenciaDigito = Campo(header, 31, 1);
    const std::string conta = Trim(Campo(header, 32, 8));
    const std::string contaDigito = Campo(header, 40, 1);
    const std::string nome = Trim(Campo(header, 47, 30));
    const std::string codigo = longo ? Campo(header, 150, 7) : Campo(header, 41, 6);
    boleto.DataArquivo = Data6(header, 95);
    boleto.NumeroArquivo = static_cast<int>(NumeroDe(Campo(header, 101, 7)));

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
        const std::string& linha = ARetorno[i];
        const std::string tipo = Campo(linha, 1, 1);
        if (!(tipo == "1" || (longo && tipo == "7"))) continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = longo ? Campo(linha, 39, 25) : Campo(linha, 38, 25);
        t.NumeroDocumento = Campo(linha, 117, 10);
        const std::string codigoTexto = Campo(linha, 109, 2);
        const int codigoOcorrencia = static_cast<int>(NumeroDe(codigoTexto));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigoOcorrencia);
        t.DataOcorrencia = Data6(linha, 111);
        t.SetVencimento(Data6(linha, 147));
        t.SetValorDocumento(Valor(linha, 153, 13));
        t.ValorIOF = Valor(linha, 215, 13);
        t.ValorAbatimento = Valor(linha, 228, 13);
        t.ValorDesconto = Valor(linha, 241, 13);
        t.ValorRecebido = Valor(linha, 254, 13);
        t.ValorMoraJuros = Valor(linha, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(linha, 280, 13);
        t.SetCarteira(Campo(linha, 107, 2));
        t.SetNossoNumero(NossoNumeroDoArquivo(*this, t, longo ? Campo(linha, 71, 10) : Campo(linha, 63, 11)));
        t.ValorDespesaCobranca = Valor(linha, 182, 7);
        t.ValorOutrasDespesas = Valor(linha, 189, 13);
        if (NumeroDe(Campo(linha, 176, 6)) != 0) t.DataCredito = Data6(linha, 176);

        const TREVuTipoOcorrencia tipoOcorrencia = t.OcorrenciaOriginal().Tipo;
        static const int kLiquidacao[] = {5, 6, 7, 8, 15, 46};
        for (int c : kLiquidacao)
            if (c == codigoOcorrencia) {
                t.CodigoLiquidacao = longo ? codigoTexto : std::to_string(codigoOcorrencia);
                t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(tipoOcorrencia);
            }
        if (codigoOcorrencia >= 2 && codigoOcorrencia <= 10) {
            const std::string motivo = longo ? Campo(linha, 87, 2) : Campo(linha, 81, 2);
            int numero = 0;
            if (!TryStrToInt(Trim(motivo), numero)) {
                if (!longo)
                    throw EConvertError("Linha " + std::to_string(i + 1) + " do retorno: motivo \"" + motivo +
                                        "\" não é um número");
                numero = 0;
            }
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipoOcorrencia, numero));
        }
    }
}
