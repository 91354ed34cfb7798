{
  "m_ShaderName": "Effects/Tint",
  "m_Properties": [
    "_MainTex",
    "_TintColor"
  ],
  "m_Source": "c = tex2D(_MainTex, uv) * i.color * _TintColor;",
  "m_RenderQueue": 3000
}
